#include "scripting/scripttrace.h"

#include <QtGlobal>

#include <atomic>

namespace
{

std::atomic<int> traceSetting{-1};

} // namespace

void setScriptTrace(bool on)
{
    traceSetting.store(on ? 1 : 0);
}

bool scriptTrace()
{
    const int setting = traceSetting.load();
    if (setting >= 0)
        return setting == 1;
    return qEnvironmentVariableIntValue("KESH_SCRIPT_TRACE") == 1;
}
