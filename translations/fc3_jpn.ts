<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
    <context>
        <name>TabDialog</name>
        <message>
            <source>Kesh Driver 4.0 build - </source>
            <translation>Kesh ドライバ 4.0 ビルド - </translation>
        </message>
        <message>
            <source>FC</source>
            <translation>FC</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>アップデート</translation>
        </message>
        <message>
            <source>About</source>
            <translation>情報</translation>
        </message>
    </context>
</TS>
