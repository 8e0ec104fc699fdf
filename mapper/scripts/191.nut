// Mapper 191, Waixing: an MMC3 clone with 2 KiB of CHR RAM beside at most 128
// KiB of CHR ROM: bit 7 of a CHR bank value selects the RAM, so values 0-127
// reach every ROM bank. The rest is the MMC3: $8000/$8001 bank select and
// data, R6/R7 PRG, $E000-$FFFF the last bank, $A001 the PRG-RAM's enable and
// write protect.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "Mapper 191 boards hold 16 to 512 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x20000 && chr_size % 0x2000 == 0,
         "Mapper 191 boards hold 8 to 128 KiB of CHR ROM");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0x8000, 0, 0x8001, bank, 0x8000, 1, 0x8001, bank + 2, 0x8000, 2, 0x8001,
               bank + 4, 0x8000, 3, 0x8001, bank + 5, 0x8000, 4, 0x8001, bank + 6, 0x8000, 5, 0x8001, bank + 7);
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size == 0x2000, "Mapper 191 boards hold 8 KiB of save RAM");
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, ram_size);
    cpu_write(d, 0xA001, 0xC0);
}
