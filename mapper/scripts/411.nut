// NES 2.0 mapper 411, A88S-1 multicarts: an MMC3 with registers at $5FF0
// [1N.c BCnA] and $5FF1 [1p.. PCM.]. With N clear and M set the MMC3 works
// over 256 KiB blocks: p (PRG A18) picks the PRG block, c (CHR A18) the CHR
// block.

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

function cpu_dump(d, prg_size, key)
{
    need(power_of_two(prg_size, 0x20000, 0x80000), "A88S-1 boards hold 128 to 512 KiB of PRG");
    local block_size = prg_size < 0x40000 ? prg_size : 0x40000;
    for (local number = 0; number < prg_size / block_size; ++number) {
        cpu_write(d, 0x5FF0, 0x80, 0x5FF1, 0x82 | (number << 6));
        prg_block(d, block_size / 0x2000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(power_of_two(chr_size, 0x2000, 0x80000), "A88S-1 boards hold 8 to 512 KiB of CHR");
    local block_size = chr_size < 0x40000 ? chr_size : 0x40000;
    for (local number = 0; number < chr_size / block_size; ++number) {
        cpu_write(d, 0x5FF0, 0x80 | (number << 4), 0x5FF1, 0x82);
        chr_block(d, block_size / 0x400);
    }
}
