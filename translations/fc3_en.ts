<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
    <context>
        <name>TabDialog</name>
        <message>
            <source>Kesh Driver 4.0 build - </source>
            <translation>Kesh Driver 4.0 build - </translation>
        </message>
        <message>
            <source>FC</source>
            <translation>FC</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>Update</translation>
        </message>
        <message>
            <source>About</source>
            <translation>About</translation>
        </message>
    </context>
</TS>
