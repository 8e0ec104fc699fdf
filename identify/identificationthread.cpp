#include "identify/identificationthread.h"

#include "device/boundedcall.h"
#include "identify/identification.h"

#include <QTimer>

namespace
{

class RecordingTarget : public SettingsTarget
{
  public:
    RecordingTarget(bool oldAdapter, FoundSettings &found) : oldAdapter(oldAdapter), found(found) {}

    bool getCheckType() const override { return oldAdapter; }
    void selectMmcType(int v) override { found.mapper = v; }
    void selectPrgSize(int v) override { found.prgSize = v; }
    void selectChrSize(int v) override { found.chrSize = v; }
    void selectMirType(int v) override { found.mirType = v; }
    void setPrgCRC(int v) override { found.prgCrc = v; }
    void selectRamSize(int v) override { found.ramSize = v; }
    void setExpectedDump(const ExpectedDump &dump) override { found.expected = dump; }
    void setConfirmed(bool confirmed) override { found.confirmed = confirmed; }

  private:
    bool oldAdapter;
    FoundSettings &found;
};

} // namespace

void FoundSettings::applyTo(SettingsTarget &target) const
{
    if (mapper)
        target.selectMmcType(*mapper);
    if (prgSize)
        target.selectPrgSize(*prgSize);
    if (chrSize)
        target.selectChrSize(*chrSize);
    if (mirType)
        target.selectMirType(*mirType);
    if (prgCrc)
        target.setPrgCRC(*prgCrc);
    if (ramSize)
        target.selectRamSize(*ramSize);
    target.setExpectedDump(expected);
    target.setConfirmed(confirmed);
}

IdentificationThread::IdentificationThread(QObject *parent) : QThread(parent)
{
    qRegisterMetaType<FoundSettings>();
}

void IdentificationThread::startIdentifying(bool adapter)
{
    oldAdapter = adapter;
    ++runs;
    cancelRequested.store(false);
    start();
}

void IdentificationThread::canceled()
{
    cancelRequested.store(true);
    // Identification stops between reads; a read that the dumper does not
    // answer is abandoned once the run has had time to stop by itself.
    const int run = runs;
    QTimer::singleShot(kAbandonAfterMs, this, [this, run] {
        if (isRunning() && run == runs)
            device_abandon();
    });
}

void IdentificationThread::run()
{
    FoundSettings found;
    RecordingTarget target(oldAdapter, found);
    IdentificationControl control;
    control.cancelled = [this] { return cancelRequested.load(); };
    control.progress = [this](int done, int total) { emit set_progress(done, total); };
    identifyCartridge([this](const QString &line) { emit log(line); }, target,
                      catalogue ? *catalogue : CartridgeCatalogue::user(), control);
    emit settings_found(found);
    emit done();
}
