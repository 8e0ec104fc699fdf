// Mapper 32, Irem G-101. $8000 / $A000 select the 8 KiB PRG banks at $8000 /
// $A000 while $9000 bit 1 is clear; $C000-$FFFF show the last two banks.
// $B000-$B007: the 1 KiB CHR banks. On Major League's board $9000 is not
// connected, which changes nothing here.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x40000 && prg_size % 0x4000 == 0,
         "G-101 boards hold 16 to 256 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x9000, 0, 0x8000, bank, 0xA000, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "G-101 boards hold 8 to 256 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0xB000, bank, 0xB001, bank + 1, 0xB002, bank + 2, 0xB003, bank + 3, 0xB004,
               bank + 4, 0xB005, bank + 5, 0xB006, bank + 6, 0xB007, bank + 7);
}
