// Mapper 112, NTDEC's board: $8000 [.... .AAA] selects the register that
// $A000 loads: R0/R1 the 8 KiB PRG banks at $8000/$A000 ($C000-$FFFF show the
// last two), R2/R3 the 2 KiB CHR banks at $0000/$0800 (counted in 1 KiB), R4-R7
// the 1 KiB CHR banks at $1000-$1C00.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x8000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "NTDEC 112 boards hold 32 to 512 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, 0, 0xA000, bank, 0x8000, 1, 0xA000, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "NTDEC 112 boards hold 8 to 256 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0x8000, 2, 0xA000, bank, 0x8000, 3, 0xA000, bank + 2, 0x8000, 4, 0xA000,
               bank + 4, 0x8000, 5, 0xA000, bank + 5, 0x8000, 6, 0xA000, bank + 6, 0x8000, 7, 0xA000, bank + 7);
}
