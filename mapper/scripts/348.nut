// NES 2.0 mapper 348, 830118C multicarts: an MMC3 with a block register at
// $6800 that takes writes while the MMC3 lets the RAM be written ($A001 =
// $80): [.... OO..] the 128 KiB block of PRG and CHR. In block 3 the PRG is
// GNROM-like: R6 and R7 at $8000/$A000 show R6 & $FD and R7 & $FD, and
// $C000/$E000 the same ORed with $02, so R6 = 4k, R7 = 4k + 1 show four
// banks in a row.

// R6/R7 take two 8 KiB banks at a time; the block's last two banks stay at
// $C000-$FFFF, so the two before them are read together with them.
function prg_block(d, banks)
{
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function chr_block(d, banks)
{
    for (local bank = 0; bank < banks; bank += 8)
        ppu_wd(d, 0x0000, 0x2000, 0x8000, 0, 0x8001, bank, 0x8000, 1, 0x8001, bank + 2, 0x8000, 2, 0x8001,
               bank + 4, 0x8000, 3, 0x8001, bank + 5, 0x8000, 4, 0x8001, bank + 6, 0x8000, 5, 0x8001, bank + 7);
}

function power_of_two(size, low, high)
{
    return size >= low && size <= high && (size & (size - 1)) == 0;
}

function block(d, number)
{
    cpu_write(d, 0xA001, 0x80, 0x6800, number << 2);
}

function cpu_dump(d, prg_size, key)
{
    need(power_of_two(prg_size, 0x20000, 0x80000), "830118C boards hold 128 to 512 KiB of PRG");
    for (local number = 0; number < prg_size / 0x20000 && number < 3; ++number) {
        block(d, number);
        prg_block(d, 16);
    }
    if (prg_size < 0x80000)
        return;
    block(d, 3);
    for (local bank = 0; bank < 16; bank += 4) {
        cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x8000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(power_of_two(chr_size, 0x2000, 0x80000), "830118C boards hold 8 to 512 KiB of CHR");
    local block_size = chr_size < 0x20000 ? chr_size : 0x20000;
    for (local number = 0; number < chr_size / block_size; ++number) {
        block(d, number);
        chr_block(d, block_size / 0x400);
    }
}
