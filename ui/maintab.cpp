#include "ui/maintab.h"

#include "cartdb/identification.h"
#include "operations/famicomthread.h"
#include "operations/runpreparation.h"
#include "ui/console.h"
#include "ui/filedialogs.h"
#include "ui/settings.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QPushButton *makeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

MainTab::MainTab(QWidget *parent) : QWidget(parent)
{
    settings = new Settings(this);
    console = new Console(this);
    console->setObjectName(QStringLiteral("console"));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    cancelButton = makeButton(tr("Cancel"), "cancelButton", this);
    infoButton = makeButton(tr("Info"), "infoButton", this);
    dumpButton = makeButton(tr("Dump"), "dumpButton", this);
    readRamButton = makeButton(tr("Read RAM"), "readRamButton", this);
    flashButton = makeButton(tr("FLASH"), "flashButton", this);
    writeRamButton = makeButton(tr("Write RAM"), "writeRamButton", this);
    infoButton->setToolTip(tr("Show cartridge information!"));
    dumpButton->setToolTip(tr("Dump ROM from cartridge!"));
    readRamButton->setToolTip(tr("Read SRAM from cartridge!"));
    flashButton->setToolTip(tr("Flash ROM to a writeable cartridge!"));
    writeRamButton->setToolTip(tr("Write SRAM to cartridge!"));

    buttonColumn = new QVBoxLayout;
    topRow = new QHBoxLayout;
    consoleBox = new QVBoxLayout;
    bottomRow = new QHBoxLayout;
    mainLayout = new QVBoxLayout;
    for (QPushButton *button : {infoButton, dumpButton, readRamButton, flashButton, writeRamButton})
        buttonColumn->addWidget(button);
    topRow->addWidget(settings);
    topRow->addLayout(buttonColumn);
    consoleBox->addWidget(console);
    bottomRow->addWidget(progressBar);
    bottomRow->addWidget(cancelButton);
    mainLayout->addLayout(topRow);
    mainLayout->addLayout(consoleBox);
    mainLayout->addLayout(bottomRow);
    setLayout(mainLayout);

    connect(infoButton, &QPushButton::clicked, this, &MainTab::push_info);
    connect(dumpButton, &QPushButton::clicked, this, &MainTab::push_read_rom);
    connect(readRamButton, &QPushButton::clicked, this, &MainTab::push_read_ram);
    connect(flashButton, &QPushButton::clicked, this, &MainTab::push_write_flash);
    connect(writeRamButton, &QPushButton::clicked, this, &MainTab::push_write_ram);

    worker = std::make_unique<FamicomThread>();
    connect(worker.get(), &FamicomThread::set_progress, this, &MainTab::setProgress);
    connect(worker.get(), &FamicomThread::error, this, &MainTab::print_error);
    connect(worker.get(), &FamicomThread::log, this, &MainTab::info);
    connect(cancelButton, &QPushButton::clicked, worker.get(), &FamicomThread::canceled);

    showProgress(progressBar, 0, 1);
    setEnabledButtons(true);
    info(tr("Vorel Driver Series for FC/NES 4.0 started."));
    info(Console::separator);
}

// The window normally waits in finishRunBeforeClose; this is the last guard
// against destroying a thread that still runs.
MainTab::~MainTab()
{
    if (worker->isRunning()) {
        worker->canceled();
        worker->wait();
    }
}

bool MainTab::finishRunBeforeClose()
{
    if (waitingToClose)
        return false;
    if (!worker->isRunning())
        return true;
    waitingToClose = true;
    info(tr("Waiting for the running operation to end before closing..."));
    // A run that a click starts while we wait is ended the same way.
    while (worker->isRunning()) {
        worker->canceled();
        QEventLoop loop;
        connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        if (worker->isRunning())
            loop.exec();
    }
    waitingToClose = false;
    return true;
}

void MainTab::push_info()
{
    SettingsAdapter<Settings> target(*settings);
    identifyCartridge(logSink(), target);
}

void MainTab::push_read_rom()
{
    const QString fileName = FileDialogs::current().saveFileName(
        this, tr("Read ROM to..."), QStringLiteral("."), tr("FC/NES Rom (*.nes)"));
    if (prepareOperation(fileName))
        startRun(DumpRom, fileName);
}

void MainTab::push_read_ram()
{
    if (refuseWithoutRamSize())
        return;
    const QString fileName = FileDialogs::current().saveFileName(
        this, tr("Read SRAM to..."), QStringLiteral("."), tr("FC/NES Save (*.sav)"));
    if (prepareOperation(fileName))
        startRun(ReadSave, fileName);
}

void MainTab::push_write_flash()
{
    const QString fileName = FileDialogs::current().openFileName(
        this, tr("Get ROM File."), QStringLiteral("."), tr("FC/NES ROM Files (*.nes)"));
    if (fileName.isEmpty())
        return;
    InesLayout image;
    if (!flashImageAccepted(fileName, image, logSink()))
        return;
    // The image says what the cartridge holds from now on.
    settings->selectMmcType(image.mapper);
    settings->selectPrgSize(int(image.prgSize));
    settings->selectChrSize(int(image.chrSize));
    settings->selectMirType(image.mirType);
    if (prepareOperation(fileName))
        startRun(FlashRom, fileName);
}

void MainTab::push_write_ram()
{
    if (refuseWithoutRamSize())
        return;
    const QString fileName = FileDialogs::current().openFileName(
        this, tr("Get Save File."), QStringLiteral("."), tr("FC/NES Save Files (*.sav)"));
    if (prepareOperation(fileName))
        startRun(WriteSave, fileName);
}

void MainTab::info(const QString &text)
{
    console->appendLine(text);
}

void MainTab::setProgress(int ile, int max)
{
    showProgress(progressBar, ile, max);
}

void MainTab::setEnabledButtons(bool enabled)
{
    for (QPushButton *button : {infoButton, dumpButton, readRamButton, flashButton, writeRamButton})
        button->setEnabled(enabled);
    cancelButton->setEnabled(!enabled);
}

void MainTab::print_error(int err)
{
    console->appendVerdict(err, runVerdict(1), runVerdict(0));
    showProgress(progressBar, 0, 1);
    setEnabledButtons(true);
}

bool MainTab::refuseWithoutRamSize()
{
    return !saveSizeIsSet(settings->getRamSize(), logSink());
}

LogSink MainTab::logSink()
{
    return [this](const QString &line) { info(line); };
}

bool MainTab::prepareOperation(const QString &fileName)
{
    CartridgeSettings chosen;
    chosen.mmcType = settings->getMmcType();
    chosen.mirType = settings->getMirType();
    chosen.prgSize = settings->getPrgSize();
    chosen.chrSize = settings->getChrSize();
    chosen.ramSize = settings->getRamSize();
    chosen.oldAdapter = settings->getCheckType();
    return ::prepareOperation(*worker, chosen, fileName, logSink());
}

void MainTab::startRun(OperationKind kind, const QString &fileName)
{
    worker->operation = kind;
    setEnabledButtons(false);
    worker->start(QThread::NormalPriority);
    info(runStartEntry(kind, fileName));
}
