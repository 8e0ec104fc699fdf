// Mapper 33, Taito TC0190. $8000 / $8001: the 8 KiB PRG banks at $8000 /
// $A000 ($8000 bit 6 is the mirroring); $C000-$FFFF show the last two banks.
// $8002 / $8003: the 2 KiB CHR banks at $0000 / $0800, counted in 2 KiB;
// $A000-$A003: the 1 KiB CHR banks at $1000-$1C00.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "Taito TC0190 boards hold 16 to 512 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, bank, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "Taito TC0190 boards hold 8 to 256 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0x8002, bank / 2, 0x8003, bank / 2 + 1, 0xA000, bank + 4, 0xA001, bank + 5,
               0xA002, bank + 6, 0xA003, bank + 7);
}
