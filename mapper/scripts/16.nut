// Mapper 16, Bandai FCG boards. The FCG-1/2 chips decode their registers at
// $6000-$7FFF, the LZ93D50 at $8000-$FFFF, both by A3-A0: x0-x7 the 1 KiB CHR
// banks, x8 the 16 KiB PRG bank at $8000 ($C000 shows the last bank), x9 the
// mirroring. Every register is written at both places, so that either chip
// answers. The LZ93D50's save memory is a 24C02 serial EEPROM (256 bytes)
// behind $800D and bit 4 of $6000.

function need(condition, message)
{
    if (!condition)
        throw message;
}

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x40000 && prg_size % 0x4000 == 0,
         "Bandai FCG boards hold 16 to 256 KiB of PRG");
    local banks = prg_size / 0x4000;
    if (banks == 1) {
        cpu_read(d, 0xC000, 0x4000);
        return;
    }
    for (local bank = 0; bank < banks - 1; ++bank) {
        cpu_write(d, 0x6008, bank, 0x8008, bank);
        // The second-last bank is read together with the fixed one.
        cpu_read(d, 0x8000, bank == banks - 2 ? 0x8000 : 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "Bandai FCG boards hold 8 to 256 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8) {
        local args = [this, d, 0x0000, 0x2000];
        for (local slot = 0; slot < 8; ++slot)
            args.extend([0x6000 + slot, bank + slot, 0x8000 + slot, bank + slot]);
        ppu_wd.acall(args);
    }
}

// The save memory is the EEPROM's 256 bytes, less than any size offered.
function ram_size(d, ram_size, unused)
{
    return 0x100;
}

function ram_dump(d, ram_size, unused)
{
    need(false, "this board keeps its save in a serial EEPROM, which save runs cannot read or write yet");
}
