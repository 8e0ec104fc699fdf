// Mapper 80, Taito X1-005. Registers at $7EF0-$7EFF: $7EF0 / $7EF1 the 2 KiB
// CHR banks at $0000 / $0800 (in 1 KiB units), $7EF2-$7EF5 the 1 KiB CHR banks
// at $1000-$1C00, $7EFA / $7EFC / $7EFE the 8 KiB PRG banks at $8000 / $A000 /
// $C000 ($E000 shows the last bank). $7EF8 = $A3 unlocks the chip's 128 bytes
// of RAM at $7F00, the save memory.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "X1-005 boards hold 16 to 512 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 3) {
        cpu_write(d, 0x7EFA, bank, 0x7EFC, bank + 1, 0x7EFE, bank + 2);
        read_switched(d, bank, banks, 3);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "X1-005 boards hold 8 to 256 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0x7EF0, bank, 0x7EF1, bank + 2, 0x7EF2, bank + 4, 0x7EF3, bank + 5, 0x7EF4,
               bank + 6, 0x7EF5, bank + 7);
}

// The chip's 128 bytes are less than any size offered: the save file holds just them.
function ram_size(d, ram_size, unused)
{
    return 0x80;
}

function ram_dump(d, ram_size, unused)
{
    cpu_write(d, 0x7EF8, 0xA3);
    ram_read_write(d, 0x7F00, 0x80);
    cpu_write(d, 0x7EF8, 0x00);
}
