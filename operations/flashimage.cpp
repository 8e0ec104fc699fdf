#include "operations/flashimage.h"

bool FlashImage::layoutOf(const std::vector<uint8_t> &file, InesLayout &layout, const LogSink &log)
{
    const long long size = static_cast<long long>(file.size());
    layout = size < kInesHeaderSize ? InesLayout{} : inesLayout(file.data());
    const long long needed = size < kInesHeaderSize ? kInesHeaderSize : layout.imageSize();
    if (size < needed) {
        log(tr("The image file has %1 bytes, but its header needs %2.").arg(size).arg(needed));
        return false;
    }
    if (layout.prgSize == 0) {
        log(tr("The image holds no PRG ROM."));
        return false;
    }
    if (size > needed) {
        log(tr("The image file has %1 bytes, but its header describes %2: %3 bytes would not be written. "
               "Nothing was erased.")
                .arg(size)
                .arg(needed)
                .arg(size - needed));
        return false;
    }
    if (layout.trainer)
        log(tr("The image has a trainer; its 512 bytes are not written."));
    return true;
}
