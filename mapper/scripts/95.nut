// Mapper 95, Namco 108 with bit 5 of R0/R1 driving CIRAM A10. $8000 picks the
// register that $8001 loads: R0/R1 2 KiB CHR at $0000/$0800, R2-R5 1 KiB CHR
// at $1000-$1C00, R6/R7 8 KiB PRG at $8000/$A000; $C000-$FFFF show the last
// two banks. Only $8000-$9FFF are decoded. The CHR (at most 32 KiB) is reached
// with bit 5 clear.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x20000 && prg_size % 0x4000 == 0,
         "Namco 108 boards hold 16 to 128 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x8000 && chr_size % 0x2000 == 0,
         "these boards hold 8 to 32 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0x8000, 0, 0x8001, bank, 0x8000, 1, 0x8001, bank + 2, 0x8000, 2, 0x8001,
               bank + 4, 0x8000, 3, 0x8001, bank + 5, 0x8000, 4, 0x8001, bank + 6, 0x8000, 5, 0x8001, bank + 7);
}
