// Mapper 249, Waixing's T9552: an MMC3 clone whose register at $5000
// [.... .cpp] picks the order in which its PRG A14-A17 and CHR A12-A17 reach
// the ROMs. Images of this board hold the banks as order 0 shows them, so
// the dump keeps $5000 at 0 (its power-on value) and reads as on an MMC3:
// R6/R7 8 KiB PRG at $8000/$A000, R0-R5 CHR, $A001 the WRAM enable.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "T9552 boards hold 16 to 512 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x5000, 0, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "T9552 boards hold 8 to 256 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0x5000, 0, 0x8000, 0, 0x8001, bank, 0x8000, 1, 0x8001, bank + 2, 0x8000, 2, 0x8001,
               bank + 4, 0x8000, 3, 0x8001, bank + 5, 0x8000, 4, 0x8001, bank + 6, 0x8000, 5, 0x8001, bank + 7);
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size == 0x2000, "T9552 boards hold 8 KiB of save RAM");
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, ram_size);
    cpu_write(d, 0xA001, 0xC0);
}
