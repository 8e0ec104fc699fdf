<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>TabDialog</name>
        <message>
            <source>Kesh Driver 4.0 build - </source>
            <translation>Kesh 驱动 4.0 构建 - </translation>
        </message>
        <message>
            <source>FC</source>
            <translation>FC</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>更新</translation>
        </message>
        <message>
            <source>About</source>
            <translation>关于</translation>
        </message>
    </context>
</TS>
