#include "tests/support/fulldiskplatform.h"

namespace testsupport
{

FullDiskPlatform::FullDiskPlatform(platform::Platform &inner, int room, int errorCode)
    : inner_(inner), room_(room), errorCode_(errorCode)
{
    platform::install(this);
}

FullDiskPlatform::~FullDiskPlatform()
{
    platform::install(&inner_);
}

int FullDiskPlatform::replaceFile(const char *path, const uint8_t *data, int n, int *error)
{
    replaced.emplace_back(path ? path : "");
    if (n <= room_)
        return inner_.replaceFile(path, data, n, error);
    if (error)
        *error = errorCode_;
    return -1;
}

} // namespace testsupport
