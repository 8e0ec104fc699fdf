#pragma once
// The description of the cartridge that the next operation works on: mapper,
// mirroring, PRG/CHR/save sizes and the old adapter flag.
#include <QGroupBox>

#include <array>

class QCheckBox;
class QComboBox;

struct SettingChoice {
    int index;
    int value;      // a byte count or a mirroring code
    char label[16]; // ASCII, NUL-padded
};

inline constexpr std::array<SettingChoice, 4> mirTypeChoices{{
    {0, 3, "AUTO"},
    {1, 1, "HORIZONTAL"},
    {2, 0, "VERTICAL"},
    {3, 4, "4-SCREEN"},
}};

inline constexpr std::array<SettingChoice, 8> prgSizeChoices{{
    {0, 16384, "16 K"},
    {1, 32768, "32 K"},
    {2, 65536, "64 K"},
    {3, 131072, "128 K"},
    {4, 262144, "256 K"},
    {5, 524288, "512 K"},
    {6, 1048576, "1024 K"},
    {7, 2097152, "2048 K"},
}};

inline constexpr std::array<SettingChoice, 9> chrSizeChoices{{
    {0, 0, "NONE"},
    {1, 8192, "8 K"},
    {2, 16384, "16 K"},
    {3, 32768, "32 K"},
    {4, 65536, "64 K"},
    {5, 131072, "128 K"},
    {6, 262144, "256 K"},
    {7, 524288, "512 K"},
    {8, 1048576, "1024 K"},
}};

inline constexpr std::array<SettingChoice, 4> ramSizeChoices{{
    {0, 0, "NONE"},
    {1, 8192, "8K"},
    {2, 16384, "16K"},
    {3, 32768, "32K"},
}};

class Settings : public QGroupBox {
    Q_OBJECT
public:
    explicit Settings(QWidget *parent = nullptr);

    // Moving a combo from code fires no slot, so these store the value too.
    // A value that has no entry in its table changes nothing.
    void selectMmcType(int mapper);
    void selectMirType(int code);
    void selectPrgSize(int bytes);
    void selectChrSize(int bytes);
    void selectRamSize(int bytes);
    void setPrgCRC(int crc);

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
    QComboBox *mmcCombo;
    QComboBox *mirCombo;
    QComboBox *prgCombo;
    QComboBox *chrCombo;
    QComboBox *ramCombo;
    QCheckBox *oldAdapterCheck;

    int mmcType = 0;
    int mirType = 0;
    int prgSize = 0;
    int chrSize = 0;
    int ramSize = 0;
    bool oldAdapter = false;
    int prgCRC = 0;
};
