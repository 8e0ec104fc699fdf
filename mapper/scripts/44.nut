// Mapper 44, Super Big 7-in-1: an MMC3 whose $A001 (odd) also takes the block
// in bits 2-0: blocks 0-5 of 128 KiB PRG and CHR, and 6 the 256 KiB after
// them. Each block is read through the MMC3 banks inside it.

// MMC3 banking inside the block the outer register shows: R6/R7 take two 8 KiB
// banks at a time; the block's last two banks stay at $C000-$FFFF in PRG
// mode 0, so the two before them are read together with them.
function prg_block(d, banks)
{
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

// R0/R1 and R2-R5 fill the 8 KiB at $0000 from 1 KiB banks.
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

// The blocks that cover size bytes: [block, bytes] pairs.
function blocks(size)
{
    local list = [];
    for (local block = 0; block < 6 && block * 0x20000 < size; ++block)
        list.append([block, 0x20000]);
    if (size == 0x100000)
        list.append([6, 0x40000]);
    return list;
}

function cpu_dump(d, prg_size, key)
{
    need(power_of_two(prg_size, 0x20000, 0x100000), "Super Big 7-in-1 boards hold 128 KiB to 1 MiB of PRG");
    foreach (block in blocks(prg_size)) {
        cpu_write(d, 0xA001, block[0]);
        prg_block(d, block[1] / 0x2000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(power_of_two(chr_size, 0x20000, 0x100000), "Super Big 7-in-1 boards hold 128 KiB to 1 MiB of CHR");
    foreach (block in blocks(chr_size)) {
        cpu_write(d, 0xA001, block[0]);
        chr_block(d, block[1] / 0x400);
    }
}
