#include "cli/terminaloutput.h"

#include "operations/logsink.h"

#include <algorithm>
#include <unistd.h>

namespace
{

constexpr int kRuleWidth = 40;
constexpr int kBarWidth = 40;

QString plainEntry(const QString &text)
{
    if (text == logSeparator)
        return QString(kRuleWidth, QLatin1Char('-'));
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    return plain;
}

} // namespace

TerminalOutput::TerminalOutput(FILE *out, FILE *err)
    : out(out), err(err), dataOut(out), barShown(isatty(fileno(err)) == 1)
{
}

TerminalOutput::~TerminalOutput()
{
    clearProgress();
}

void TerminalOutput::keepOutputForData()
{
    out = err;
}

void TerminalOutput::data(const QString &text)
{
    clearProgress();
    write(dataOut, text);
}

void TerminalOutput::entry(const QString &text)
{
    const QString shownBar = bar;
    clearProgress();
    write(out, plainEntry(text) + QLatin1Char('\n'));
    if (!shownBar.isEmpty())
        drawBar(shownBar);
}

void TerminalOutput::progress(int ile, int max)
{
    if (!barShown || max <= 0)
        return;
    const qint64 done = std::clamp<qint64>(ile, 0, max);
    const int filled = int(done * kBarWidth / max);
    const int percent = int(done * 100 / max);
    drawBar(QLatin1Char('[') + QString(filled, QLatin1Char('#')) +
            QString(kBarWidth - filled, QLatin1Char('.')) + QStringLiteral("] %1%").arg(percent, 3));
}

void TerminalOutput::clearProgress()
{
    if (bar.isEmpty())
        return;
    write(err, QLatin1Char('\r') + QString(bar.size(), QLatin1Char(' ')) + QLatin1Char('\r'));
    bar.clear();
}

void TerminalOutput::print(const QString &text)
{
    write(out, text);
}

void TerminalOutput::complain(const QString &text)
{
    write(err, text);
}

void TerminalOutput::drawBar(const QString &drawn)
{
    if (drawn == bar)
        return;
    write(err, QLatin1Char('\r') + drawn);
    bar = drawn;
}

// Flushed at once, so that the lines and the bar reach a shared terminal in order.
void TerminalOutput::write(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
