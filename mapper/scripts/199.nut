// Mapper 199, Waixing FS309: a TNROM-like MMC3 clone board with seven PRG
// bank lines (up to 1 MiB): R6/R7 pick the 8 KiB banks at $8000/$A000, the
// last two banks stay at $C000-$FFFF. 8 KiB of CHR RAM that the bank
// registers do not touch. Of its 32 KiB battery RAM, 12 KiB show at
// $5000-$7FFF: 8 KiB at $6000 ($A001 enables and protects them, as on the
// MMC3) and 4 KiB at $5000. The save file holds the $6000 part, then the
// $5000 part. Games that mapper 199 also names on a copy of mapper 176's
// board (they write $02 to $5FF3) are read with mapper 176.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x8000 && prg_size <= 0x100000 && prg_size % 0x4000 == 0,
         "FS309 boards hold 32 KiB to 1 MiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    throw "FS309 boards have CHR RAM only";
}

function ram_size(d, ram_size, unused)
{
    return 0x3000;
}

function ram_dump(d, ram_size, unused)
{
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, 0x2000);
    ram_read_write(d, 0x5000, 0x1000);
    cpu_write(d, 0xA001, 0xC0);
}
