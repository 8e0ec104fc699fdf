#pragma once
// The settings that an identification fills, kept as the settings panel keeps
// them: a value that has no choice is not taken, and is remembered, so that a
// run never goes on with a size the database did not give.
#include "identify/settingstarget.h"
#include "operations/cartridgesettings.h"

class IdentifiedSettings : public SettingsTarget
{
  public:
    explicit IdentifiedSettings(CartridgeSettings &settings) : settings(settings) {}

    bool getCheckType() const override;
    void selectMmcType(int mapper) override;
    void selectPrgSize(int bytes) override;
    void selectChrSize(int bytes) override;
    void selectMirType(int code) override;
    void setPrgCRC(int crc) override;
    void selectRamSize(int bytes) override;
    void setExpectedDump(const ExpectedDump &dump) override;
    void setConfirmed(bool confirmed) override { settings.confirmed = confirmed; }

    // True once an identification found the cartridge and filled the settings.
    bool identified() const { return filled; }
    // The sizes that had no choice, 0 when taken.
    int refusedPrgSize() const { return refusedPrg; }
    int refusedChrSize() const { return refusedChr; }

  private:
    CartridgeSettings &settings;
    bool filled = false;
    int refusedPrg = 0;
    int refusedChr = 0;
};
