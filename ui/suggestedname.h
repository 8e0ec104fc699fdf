#pragma once
// The names the file dialogs offer for a cartridge's image and save.
#include <QString>

// A title as a file name that every system accepts: no path separators or
// reserved characters, no leading or trailing dots and blanks, not a device
// name, and not overlong.
QString safeFileName(const QString &title);

// The identified title where there is one, else the mapper and sizes, such as
// "mapper4_prg128K_chr128K". The image and its save get the same name, as
// emulators look for them side by side.
QString suggestedBaseName(const QString &title, int mapper, int prgSize, int chrSize);
