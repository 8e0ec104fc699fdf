#include "cartdb/tablefile.h"

#include <QList>

#include <functional>

namespace
{

constexpr int kRomColumns = 14;
// ROM tables written before the board's memories were kept, such as the documented records.
constexpr int kShortRomColumns = 10;
constexpr int kReleaseColumns = 12;
constexpr int kKnownDumpColumns = 12;

// Reads the fields of one line, remembering the first fault.
class FieldReader
{
  public:
    explicit FieldReader(const QList<QByteArray> &fields) : fields(fields) {}

    QString text(int i, const char *what)
    {
        const QByteArray &raw = fields.at(i);
        const QString value = QString::fromUtf8(raw);
        if (raw.isEmpty())
            fail(i, what, "is empty");
        else if (value.toUtf8() != raw)
            fail(i, what, "is not valid UTF-8");
        return value;
    }

    uint32_t hex(int i, const char *what)
    {
        const QByteArray &raw = fields.at(i);
        bool ok = raw.size() >= 1 && raw.size() <= 8;
        const uint32_t value = ok ? raw.toUInt(&ok, 16) : 0;
        if (!ok)
            fail(i, what, "is not a hexadecimal CRC-32");
        return value;
    }

    uint32_t number(int i, const char *what, uint32_t max)
    {
        const QByteArray &raw = fields.at(i);
        bool ok = !raw.isEmpty() && raw.front() != '+' && raw.front() != '-';
        const uint32_t value = ok ? raw.toUInt(&ok, 10) : 0;
        if (!ok || value > max)
            fail(i, what, "is not a number in range");
        return value;
    }

    // "-" for none, read as -1.
    int optionalNumber(int i, const char *what, uint32_t max)
    {
        return fields.at(i) == "-" ? -1 : int(number(i, what, max));
    }

    uint32_t mirroring(int i)
    {
        const uint32_t value = number(i, "mirType", 4);
        if (value == 2)
            fail(i, "mirType", "is not a mirroring code");
        return value;
    }

    int count() const { return fields.size(); }
    bool failed() const { return !problem.isEmpty(); }
    const QString &fault() const { return problem; }

  private:
    void fail(int i, const char *what, const char *why)
    {
        if (problem.isEmpty())
            problem = QStringLiteral("field %1 (%2) %3: \"%4\"")
                          .arg(i + 1)
                          .arg(QLatin1String(what), QLatin1String(why), QString::fromUtf8(fields.at(i)));
    }

    const QList<QByteArray> &fields;
    QString problem;
};

template <class Row>
bool readTable(const QByteArray &text, const QString &name, int columns, std::vector<Row> &rows,
               QString &error, const std::function<Row(FieldReader &)> &readRow, int shortColumns = 0)
{
    rows.clear();
    int lineNumber = 0;
    for (QByteArray line : text.split('\n')) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        QString fault;
        if (fields.size() != columns && fields.size() != shortColumns) {
            fault =
                QStringLiteral("expected %1 tab-separated fields, found %2").arg(columns).arg(fields.size());
        } else {
            FieldReader reader(fields);
            Row row = readRow(reader);
            fault = reader.fault();
            if (!reader.failed())
                rows.push_back(std::move(row));
        }
        if (!fault.isEmpty()) {
            rows.clear();
            error = QStringLiteral("%1 line %2: %3").arg(name).arg(lineNumber).arg(fault);
            return false;
        }
    }
    return true;
}

QByteArray hex(uint32_t value)
{
    return QByteArray::number(value, 16).rightJustified(8, '0');
}

QByteArray joined(const QList<QByteArray> &fields)
{
    QByteArray line;
    for (const QByteArray &field : fields) {
        if (!line.isEmpty())
            line += '\t';
        line += field;
    }
    return line + '\n';
}

// Keeps a text in one field whatever it holds.
QByteArray flat(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.remove(QLatin1Char('\r'));
    return s.toUtf8();
}

} // namespace

bool TableFile::readRomTable(const QByteArray &text, const QString &name, std::vector<RomRecord> &rows,
                             QString &error, uint32_t maxMapper)
{
    const auto readRow = [maxMapper](FieldReader &f) {
        RomRecord r;
        r.title = f.text(0, "title");
        r.mirType = f.mirroring(1);
        r.battery = f.number(2, "battery", 1);
        r.prgCrc = f.hex(3, "prgCrc");
        r.prgSize = f.number(4, "prgSize", UINT32_MAX);
        r.chrCrc = f.hex(5, "chrCrc");
        r.chrSize = f.number(6, "chrSize", UINT32_MAX);
        r.keyCrc = f.hex(7, "keyCrc");
        r.mapper = f.number(8, "mapper", maxMapper);
        if (f.count() == kRomColumns) {
            r.submapper = f.number(9, "submapper", 15);
            r.prgRam = f.number(10, "prgRam", UINT32_MAX);
            r.prgNvram = f.number(11, "prgNvram", UINT32_MAX);
            r.chrRam = f.number(12, "chrRam", UINT32_MAX);
        }
        f.text(f.count() - 1, "origin");
        return r;
    };
    return readTable<RomRecord>(text, name, kRomColumns, rows, error, readRow, kShortRomColumns);
}

bool TableFile::readReleaseTable(const QByteArray &text, const QString &name,
                                 std::vector<ReleaseRecord> &rows, QString &error)
{
    return readTable<ReleaseRecord>(text, name, kReleaseColumns, rows, error, [](FieldReader &f) {
        ReleaseRecord r;
        r.englishTitle = f.text(0, "englishTitle");
        r.releaseDate = f.text(1, "releaseDate");
        r.publisher = f.text(2, "publisher");
        r.nativeTitle = f.text(3, "nativeTitle");
        r.mirType = f.mirroring(4);
        r.prgCrc = f.hex(5, "prgCrc");
        r.prgKb = f.number(6, "prgKb", UINT32_MAX);
        r.chrCrc = f.hex(7, "chrCrc");
        r.chrKb = f.number(8, "chrKb", UINT32_MAX);
        r.mapper = f.number(9, "mapper", 255);
        r.saveRam = f.text(10, "saveRam");
        f.text(11, "origin");
        return r;
    });
}

bool TableFile::readKnownDumpTable(const QByteArray &text, const QString &name,
                                   std::vector<KnownDumpRecord> &rows, QString &error)
{
    return readTable<KnownDumpRecord>(text, name, kKnownDumpColumns, rows, error, [](FieldReader &f) {
        KnownDumpRecord r;
        r.title = f.text(0, "title");
        r.prgCrc = f.hex(1, "prgCrc");
        r.prgSize = f.number(2, "prgSize", UINT32_MAX);
        r.chrCrc = f.hex(3, "chrCrc");
        r.chrSize = f.number(4, "chrSize", UINT32_MAX);
        r.mapper = f.optionalNumber(5, "mapper", 4095);
        r.submapper = int(f.number(6, "submapper", 15));
        r.mirType = f.mirroring(7);
        r.prgRam = f.number(8, "prgRam", UINT32_MAX);
        r.prgNvram = f.number(9, "prgNvram", UINT32_MAX);
        r.chrRam = f.number(10, "chrRam", UINT32_MAX);
        f.text(11, "origin");
        return r;
    });
}

QByteArray TableFile::romLine(const RomRecord &r, const QString &origin)
{
    return joined({flat(r.title), QByteArray::number(r.mirType), QByteArray::number(r.battery), hex(r.prgCrc),
                   QByteArray::number(r.prgSize), hex(r.chrCrc), QByteArray::number(r.chrSize), hex(r.keyCrc),
                   QByteArray::number(r.mapper), QByteArray::number(r.submapper),
                   QByteArray::number(r.prgRam), QByteArray::number(r.prgNvram), QByteArray::number(r.chrRam),
                   flat(origin)});
}

QByteArray TableFile::releaseLine(const ReleaseRecord &r, const QString &origin)
{
    return joined({flat(r.englishTitle), flat(r.releaseDate), flat(r.publisher), flat(r.nativeTitle),
                   QByteArray::number(r.mirType), hex(r.prgCrc), QByteArray::number(r.prgKb), hex(r.chrCrc),
                   QByteArray::number(r.chrKb), QByteArray::number(r.mapper), flat(r.saveRam), flat(origin)});
}

QByteArray TableFile::knownDumpLine(const KnownDumpRecord &r, const QString &origin)
{
    return joined(
        {flat(r.title), hex(r.prgCrc), QByteArray::number(r.prgSize), hex(r.chrCrc),
         QByteArray::number(r.chrSize), r.mapper < 0 ? QByteArray("-") : QByteArray::number(r.mapper),
         QByteArray::number(r.submapper), QByteArray::number(r.mirType), QByteArray::number(r.prgRam),
         QByteArray::number(r.prgNvram), QByteArray::number(r.chrRam), flat(origin)});
}

const char *TableFile::romHeader()
{
    return "#title\tmirType\tbattery\tprgCrc\tprgSize\tchrCrc\tchrSize\tkeyCrc\tmapper\tsubmapper\tprgRam"
           "\tprgNvram\tchrRam\torigin\n";
}

const char *TableFile::releaseHeader()
{
    return "#englishTitle\treleaseDate\tpublisher\tnativeTitle\tmirType\tprgCrc\tprgKb\tchrCrc\tchrKb\tmapper"
           "\t"
           "saveRam\torigin\n";
}

const char *TableFile::knownDumpHeader()
{
    return "#title\tprgCrc\tprgSize\tchrCrc\tchrSize\tmapper\tsubmapper\tmirType\tprgRam\tprgNvram\tchrRam"
           "\torigin\n";
}
