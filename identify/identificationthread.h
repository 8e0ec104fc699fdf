#pragma once
// Runs Info on a thread of its own: identification by reading takes many
// reads, and the window answers meanwhile. It reports only through its
// signals: log lines, progress, the settings it found, then done.
#include "cartdb/cartridgecatalogue.h"
#include "identify/settingstarget.h"

#include <QMetaType>
#include <QString>
#include <QThread>

#include <atomic>
#include <optional>

// What identification filled, applied to the settings panel on the GUI
// thread in the order identification fills it.
struct FoundSettings {
    std::optional<int> mapper;
    std::optional<int> prgSize;
    std::optional<int> chrSize;
    std::optional<int> mirType;
    std::optional<int> prgCrc;
    std::optional<int> ramSize;
    ExpectedDump expected;
    bool confirmed = false;

    void applyTo(SettingsTarget &target) const;
};
Q_DECLARE_METATYPE(FoundSettings)

class IdentificationThread : public QThread
{
    Q_OBJECT
  public:
    explicit IdentificationThread(QObject *parent = nullptr);

    // Set before a run; read by the run only.
    const CartridgeCatalogue *catalogue = nullptr;

    // Starts one Info with the settings panel's old-adapter flag.
    void startIdentifying(bool oldAdapter);

  signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void settings_found(FoundSettings found);
    void done();

  public slots:
    // Stops the run before its next read, and ends a read in hand.
    void canceled();

  protected:
    void run() override;

  private:
    static constexpr int kAbandonAfterMs = 500;

    bool oldAdapter = false;
    int runs = 0; // on the thread that starts and cancels the runs
    std::atomic<bool> cancelRequested{false};
};
