#include "cli/learnedcommand.h"

#include "cartdb/cartridgecatalogue.h"
#include "cli/commandline.h"
#include "cli/exitstatus.h"
#include "cli/terminaloutput.h"

namespace
{

void printLine(TerminalOutput &output, const QString &line)
{
    output.print(line + QLatin1Char('\n'));
}

int list(TerminalOutput &output, const CartridgeCatalogue &catalogue)
{
    const std::vector<LearnedRecord> records = catalogue.learnedRecords();
    for (const QString &fault : catalogue.takeFaults())
        printLine(output, LearnedCommand::tr("Learned table: %1").arg(fault));
    if (records.empty())
        printLine(output, LearnedCommand::tr("No cartridges were learned."));
    for (const LearnedRecord &learned : records) {
        const RomRecord &r = learned.record;
        printLine(output, QStringLiteral("%1\t%2\t%3\t%4\t%5")
                              .arg(r.keyCrc, 8, 16, QLatin1Char('0'))
                              .arg(r.mapper)
                              .arg(r.prgSize / 1024)
                              .arg(r.chrSize / 1024)
                              .arg(r.title));
    }
    return ExitSuccess;
}

} // namespace

int LearnedCommand::run(const CliRequest &request, TerminalOutput &output,
                        const CartridgeCatalogue &catalogue)
{
    if (request.forget.isEmpty() && !request.clearLearned)
        return list(output, catalogue);
    QString reason;
    const uint32_t fingerprint = request.forget.toUInt(nullptr, 16);
    const int forgotten =
        request.clearLearned ? catalogue.forgetAll(reason) : catalogue.forget(fingerprint, reason);
    if (forgotten < 0) {
        output.complain(tr("The learned cartridges could not be changed: %1.").arg(reason) +
                        QLatin1Char('\n'));
        return ExitFailure;
    }
    if (forgotten == 0 && !request.clearLearned) {
        output.complain(tr("No learned record has the fingerprint %1.").arg(request.forget) +
                        QLatin1Char('\n'));
        return ExitFailure;
    }
    printLine(output, tr("%1 learned records were forgotten.").arg(forgotten));
    return ExitSuccess;
}
