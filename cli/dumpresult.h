#pragma once
// What keshdump gives of a dump besides the image: the CHR tile sheet as a
// PNG, and the result as JSON for scripts. Both come from what the worker
// reports of its reads, so that a dump that failed verification still shows
// which banks never agreed.
#include "operations/bankchecks.h"
#include "operations/cartridgesettings.h"
#include "operations/dumpcatalogue.h"
#include "operations/logsink.h"
#include "operations/userfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class FamicomThread;

class DumpResult
{
    Q_DECLARE_TR_FUNCTIONS(DumpResult)
  public:
    // Keeps what the worker reports of the dump; call before the run starts.
    void listen(FamicomThread &worker);
    // False, with the reason logged, when the sheet could not be written. A
    // dump without CHR ROM writes nothing and says so.
    bool writeTileSheet(const FileName &path, const LogSink &log) const;
    // ok: the run's verdict; the image file is read back for its hashes.
    QString json(bool ok, const FileName &imagePath, const CartridgeSettings &settings,
                 const DumpCatalogue &catalogue) const;

  private:
    bool read = false;
    QByteArray chr;
    BankChecks checks;
};
