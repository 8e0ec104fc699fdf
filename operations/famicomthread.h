#pragma once
// Runs one cartridge operation on a thread of its own and reports only
// through its three signals.
#include "operations/operationkind.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <vector>

class FamicomThread : public QThread
{
    Q_OBJECT
  public:
    explicit FamicomThread(QObject *parent = nullptr);

    std::atomic<int> cancelFlag{0};
    QString filePath;
    QString scriptPath;
    OperationKind operation = DumpRom;
    int mmcType = 0;
    int prgSize = 0;
    int chrSize = 0;
    int ramSize = 0;
    int mirType = Auto;
    uint8_t oldAdapter = 0;
    int bufferSize = 0;
    int prgCursor = 0;
    int chrCursor = 0;
    uint32_t keyCrc = 0;
    std::vector<uint8_t> buffer;

  signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err);

  public slots:
    void canceled();

  protected:
    void run() override;

  private:
    bool fail(const QString &reason);
    bool openDevice();
    bool prepareBuffer();
    bool prepareFlashImage();
    bool allocateBuffer(long long size);
    void releaseBuffer();
    bool loadFile(int size);
    bool finish();
    bool saveResult();
};
