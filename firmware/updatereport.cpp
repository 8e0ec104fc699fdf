#include "firmware/updatereport.h"

#include <QCoreApplication>

QString updateStartEntry()
{
    return QCoreApplication::translate("FirmwareUpdateTab", "Starting update firmware , pelase wait...");
}

QString updateVerdict(int err)
{
    if (err == 1)
        return QCoreApplication::translate("FirmwareUpdateTab", ">Success!");
    if (err == 0)
        return QCoreApplication::translate("FirmwareUpdateTab", ">Operation failure.");
    return QString();
}
