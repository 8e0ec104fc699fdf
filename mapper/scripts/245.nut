// Mapper 245, Waixing F003: an MMC3 clone with 8 KiB of CHR RAM that the
// bank registers do not touch, and up to 1 MiB of PRG: the chip's CHR A11
// output drives PRG A19, so bit 1 of R0 and R1 (bank select bit 7 clear)
// picks the 512 KiB half at $8000-$FFFF, its fixed banks included. Both get
// the same value, so the PPU address on the bus does not matter. Within a
// half: R6/R7 PRG at $8000/$A000, the half's last two banks at $C000-$FFFF.
// $A001 enables the battery WRAM and protects it.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x100000 && prg_size % 0x4000 == 0,
         "F003 boards hold 16 KiB to 1 MiB of PRG");
    local banks = prg_size < 0x80000 ? prg_size / 0x2000 : 64;
    for (local half = 0; half < prg_size / (banks * 0x2000); ++half) {
        for (local bank = 0; bank < banks; bank += 2) {
            // The half's R0/R1 go with the first bank writes of the half.
            if (bank == 0)
                cpu_write(d, 0x8000, 0, 0x8001, half * 2, 0x8000, 1, 0x8001, half * 2, 0x8000, 6, 0x8001, bank,
                          0x8000, 7, 0x8001, bank + 1);
            else
                cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
            cpu_read(d, 0x8000, 0x4000);
        }
    }
}

function ppu_dump(d, chr_size, key)
{
    throw "F003 boards have CHR RAM only";
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size == 0x2000, "F003 boards hold 8 KiB of save RAM");
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, ram_size);
    cpu_write(d, 0xA001, 0xC0);
}
