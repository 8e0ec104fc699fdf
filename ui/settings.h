#pragma once
// The description of the cartridge that the next operation works on: mapper,
// mirroring, PRG/CHR/save sizes and the old adapter flag.
#include "operations/expecteddump.h"
#include "operations/settingchoices.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class Settings : public QGroupBox
{
    Q_OBJECT
  public:
    explicit Settings(QWidget *parent = nullptr);
    ~Settings() override;

    // Moving a combo from code fires no slot, so these store the value too.
    // A value that has no entry in its table changes nothing.
    void selectMmcType(int mapper);
    void selectMirType(int code);
    void selectPrgSize(int bytes);
    void selectChrSize(int bytes);
    void selectRamSize(int bytes);
    void setPrgCRC(int crc);
    // Set by identification; any change of mapper or size by the user drops it.
    void setExpectedDump(const ExpectedDump &dump);
    ExpectedDump getExpectedDump() const;
    // Whether the values are this cartridge's: a record or the user chose them. While they are
    // not (left from another cartridge, a guess, the defaults), the panel says so.
    void setConfirmed(bool confirmed);
    bool isConfirmed() const { return confirmed; }
    // Shows the button that asks for the learned cartridges.
    void showLearnedButton(bool shown);

  signals:
    void learnedCartridgesRequested();

  public slots:
    void setMmcType(int type);
    void setMirType(int type);
    void setChrSize(int index);
    void setPrgSize(int index);
    void setRamSize(int index);
    void setCheck(int index);
    int getMmcType() const;
    int getMirType() const;
    int getPrgSize() const;
    int getChrSize() const;
    int getRamSize() const;
    bool getCheckType() const;
    int getPrgCRC() const;

  private:
    void setComboTips();
    void fillMapperCombo();
    void takeTypedMapper();

    QComboBox *mmcCombo;
    QComboBox *mirCombo;
    QComboBox *prgCombo;
    QComboBox *chrCombo;
    QComboBox *ramCombo;
    QCheckBox *oldAdapterCheck;
    QLabel *unconfirmedLabel;
    QPushButton *learnedButton;

    int mmcType = 0;
    int mirType = 0;
    int prgSize = 0;
    int chrSize = 0;
    int ramSize = 0;
    bool oldAdapter = false;
    int prgCRC = 0;
    ExpectedDump expected;
    bool confirmed = true;
};
