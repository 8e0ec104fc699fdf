// Mapper 82, Taito X1-017. Registers at $7EF0-$7EFF: $7EF0 / $7EF1 the 2 KiB
// CHR banks (in 1 KiB units) and $7EF2-$7EF5 the 1 KiB CHR banks, at $0000 /
// $1000 while $7EF6 bit 1 is clear; $7EFA / $7EFB / $7EFC [..PP PP..] the 8 KiB
// PRG banks at $8000 / $A000 / $C000 ($E000 shows the last bank). The chip's
// 5 KiB of RAM at $6000-$73FF opens to $7EF7 = $CA, $7EF8 = $69, $7EF9 = $84.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x20000 && prg_size % 0x4000 == 0,
         "X1-017 boards hold 16 to 128 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 3) {
        cpu_write(d, 0x7EFA, bank << 2, 0x7EFB, (bank + 1) << 2, 0x7EFC, (bank + 2) << 2);
        read_switched(d, bank, banks, 3);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "X1-017 boards hold 8 to 256 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0x7EF6, 0, 0x7EF0, bank, 0x7EF1, bank + 2, 0x7EF2, bank + 4, 0x7EF3, bank + 5,
               0x7EF4, bank + 6, 0x7EF5, bank + 7);
}

// The chip's 5 KiB are less than any size offered: the save file holds just them.
function ram_size(d, ram_size, unused)
{
    return 0x1400;
}

function ram_dump(d, ram_size, unused)
{
    cpu_write(d, 0x7EF7, 0xCA, 0x7EF8, 0x69, 0x7EF9, 0x84);
    ram_read_write(d, 0x6000, 0x1400);
    cpu_write(d, 0x7EF7, 0x00, 0x7EF8, 0x00, 0x7EF9, 0x00);
}
