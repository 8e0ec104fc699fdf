#pragma once
// Runs one cartridge operation on a thread of its own and reports only
// through its three signals. Every result is checked before it is called a
// success: dumps against known dumps or a second read, saves by a second
// read, writes by reading back.
#include "operations/dumpcatalogue.h"
#include "operations/expecteddump.h"
#include "operations/operationkind.h"
#include "operations/readagreement.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <vector>

class FamicomThread : public QThread
{
    Q_OBJECT
  public:
    // Reads of an unknown cartridge, at most, before they must agree.
    static constexpr int kMaxReads = 4;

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
    // Set by a preparation that has just found and initialised the dumper: the
    // run then does neither again.
    bool deviceReady = false;
    int bufferSize = 0;
    int prgCursor = 0;
    int chrCursor = 0;
    uint32_t keyCrc = 0;
    std::vector<uint8_t> buffer;
    // Where the PRG (or save) bytes begin in buffer; the CHR bytes follow them.
    int prgOffset = 0;
    // The save memory the board holds: ramSize, unless the script's ram_size
    // gives less (memory inside a mapper chip). loadedBytes: what a save
    // file to write held, up to ramSize.
    int saveSize = 0;
    int loadedBytes = 0;
    // The whole save file's size; one longer than the save memory is written
    // only as far as the memory goes, and only when the user agreed to that.
    long long saveFileBytes = 0;
    bool acceptLongerSave = false;
    // Set once a flash run has begun to erase.
    bool eraseBegun = false;
    // Set when a dump's script filled CHR the cartridge port cannot reach:
    // such a dump can match no list's CRC, so only agreeing reads verify it.
    bool chrHasHoles = false;
    // Known dumps a dump is checked against; none when null.
    const DumpCatalogue *catalogue = nullptr;
    ExpectedDump expected;
    // While identification tries a board: writes to $6000-$7FFF are refused
    // and remembered.
    bool saveRangeGuarded = false;
    bool saveRangeTouched = false;

    // Runs the script's dump functions once on the calling thread with the
    // worker's script, sizes and fingerprint (no CHR when chrSize is 0); gives
    // the CRC-32 of the PRG and the CHR read.
    bool readOnceForTrial(uint32_t &prgCrc, uint32_t &chrCrc);
    // The same read, giving the bytes of the PRG and the CHR.
    bool readForTrial(std::vector<uint8_t> &prg, std::vector<uint8_t> &chr);

  signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err);

  public slots:
    void canceled();

  protected:
    void run() override;

  private:
    enum class Known { Verified, Contradicted, Unknown };

    bool fail(const QString &reason);
    bool openDevice();
    void readLearningKey();
    bool preparedDeviceClaimed();
    bool prepareBuffer();
    bool prepareDumpBuffer();
    bool prepareFlashImage();
    bool allocateBuffer(long long size);
    void releaseBuffer();
    bool inputFileSize(int64_t &size);
    bool loadFile(int size);
    bool loadSaveFile();
    bool perform();
    bool readOnce();
    bool readVerified();
    bool cartridgeDataSeen();
    bool noStuckDataLine();
    Known checkKnownDump();
    QString knownTitle(uint32_t prgCrc, uint32_t chrCrc) const;
    bool readUntilAgreed();
    void learnVerifiedDump(const QString &title);
    std::vector<BufferRegion> regions() const;
    bool readBackImage(const std::vector<uint8_t> &image);
    bool readBackSave();
    bool finish();
    bool saveResult();
};
