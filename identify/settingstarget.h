#pragma once
// What identification reads from and fills in the settings panel.
#include "operations/expecteddump.h"

#include <cstdint>

class SettingsTarget
{
  public:
    virtual ~SettingsTarget() = default;

    virtual bool getCheckType() const = 0;
    virtual void selectMmcType(int mapper) = 0;
    virtual void selectPrgSize(int bytes) = 0;
    virtual void selectChrSize(int bytes) = 0;
    virtual void selectMirType(int code) = 0;
    virtual void setPrgCRC(int crc) = 0;
    virtual void selectRamSize(int bytes) = 0;
    // The dump the record found promises; a run checks its result against it.
    virtual void setExpectedDump(const ExpectedDump &dump) = 0;
    // Whether the settings are now this cartridge's: a record filled them. A guess, a board
    // Info could not tell, or a cartridge Info may have left locked are not.
    virtual void setConfirmed(bool confirmed) = 0;
};

// Lets any panel with these members serve as the target without deriving from it.
template <class Panel> class SettingsAdapter : public SettingsTarget
{
  public:
    explicit SettingsAdapter(Panel &panel) : panel(panel) {}

    bool getCheckType() const override { return panel.getCheckType(); }
    void selectMmcType(int mapper) override { panel.selectMmcType(mapper); }
    void selectPrgSize(int bytes) override { panel.selectPrgSize(bytes); }
    void selectChrSize(int bytes) override { panel.selectChrSize(bytes); }
    void selectMirType(int code) override { panel.selectMirType(code); }
    void setPrgCRC(int crc) override { panel.setPrgCRC(crc); }
    void selectRamSize(int bytes) override { panel.selectRamSize(bytes); }
    void setExpectedDump(const ExpectedDump &dump) override { panel.setExpectedDump(dump); }
    void setConfirmed(bool confirmed) override { panel.setConfirmed(confirmed); }

  private:
    Panel &panel;
};
