#pragma once
// The user's image and save files must be plain files: reading a FIFO blocks,
// and writing a result over a device node or a folder would replace it.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

// A file's name as the system's bytes, so that a name the locale cannot
// decode is read and written as it was given; shown decoded.
class FileName
{
  public:
    FileName() = default;
    // A name typed or chosen as text (a file dialog's).
    FileName(const QString &name) : bytes_(QFile::encodeName(name)) {}
    static FileName fromBytes(const QByteArray &bytes)
    {
        FileName name;
        name.bytes_ = bytes;
        return name;
    }
    const QByteArray &bytes() const { return bytes_; }
    const char *system() const { return bytes_.constData(); }
    QString shown() const { return QFile::decodeName(bytes_); }
    bool isEmpty() const { return bytes_.isEmpty(); }

  private:
    QByteArray bytes_;
};

// True for a regular file (or a link to one), and for a path where nothing is yet.
bool regularOrAbsent(const FileName &path);

// Reads the whole of a regular file (or of one a link names). Anything else
// (a FIFO, a device, a folder) is refused without waiting on it, with
// "not a regular file" in *reason; a failed read gives the system's reason.
bool readRegularFile(const FileName &path, QByteArray &bytes, QString *reason = nullptr);

// Writes the bytes beside path and puts them in its place only when all of
// them are on the disk, so that a failed write leaves any file there as it
// was. On failure gives the system's reason in *reason ("No space left on
// device").
bool writeWholeFile(const FileName &path, const uint8_t *data, int size, QString *reason = nullptr);
