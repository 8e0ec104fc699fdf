// Mapper 165, Waixing SH2: an MMC3 clone whose CHR is banked MMC2-style in
// 4 KiB: $0000 shows R0 or R1, $1000 shows R2 or R4 (bank values in 1 KiB
// units), as latches that pattern fetches of tiles $FD and $FE set pick.
// Both registers of a half get the same bank, so the latches do not matter.
// 4 KiB CHR page 0 is CHR RAM in place of the ROM, so the ROM's first 4 KiB
// cannot be read: the dump holds $FF there. The rest is the MMC3: $8000/$8001
// bank select and data, R6/R7 PRG, $E000-$FFFF the last bank, $A001 the
// PRG-RAM's enable and write protect.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "SH2 boards hold 16 to 512 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "SH2 boards hold 8 to 256 KiB of CHR ROM");
    for (local page = 0; page < chr_size / 0x1000; page += 2)
        ppu_wd(d, 0x0000, 0x2000, 0x8000, 0, 0x8001, page * 4, 0x8000, 1, 0x8001, page * 4, 0x8000, 2, 0x8001,
               page * 4 + 4, 0x8000, 4, 0x8001, page * 4 + 4);
    // 4 KiB page 0 is the board's CHR RAM, never the ROM.
    chr_unreadable(d, 0, 0x1000);
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size == 0x2000, "SH2 boards hold 8 KiB of save RAM");
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, ram_size);
    cpu_write(d, 0xA001, 0xC0);
}
