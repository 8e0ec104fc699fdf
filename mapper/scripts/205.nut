// Mapper 205, JC-016-2 multicarts: an MMC3 whose block register at
// $6000-$7FFF [.... ..BB] puts its banks in 256 KiB at 0 (block 0) or in the
// 128 KiB at 256 KiB and at 384 KiB (blocks 2 and 3). Block 1 is never used:
// a solder pad can turn it into block 3.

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

// [block, bytes] pairs that cover size bytes.
function blocks(size)
{
    if (size <= 0x40000)
        return [[0, size]];
    return [[0, 0x40000], [2, 0x20000], [3, 0x20000]];
}

function is_size(size)
{
    return size >= 0x8000 && size <= 0x80000 && (size & (size - 1)) == 0;
}

function cpu_dump(d, prg_size, key)
{
    need(is_size(prg_size), "JC-016-2 boards hold 32 to 512 KiB of PRG");
    foreach (block in blocks(prg_size)) {
        cpu_write(d, 0x6000, block[0]);
        prg_block(d, block[1] / 0x2000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x80000 && (chr_size & (chr_size - 1)) == 0,
         "JC-016-2 boards hold 8 to 512 KiB of CHR");
    foreach (block in blocks(chr_size)) {
        cpu_write(d, 0x6000, block[0]);
        chr_block(d, block[1] / 0x400);
    }
}
