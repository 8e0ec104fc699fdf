// Mapper 134, T4A54A multicarts: an MMC3 with registers at $6000 [L.cp ....]
// (PRG A19 at bit 4, CHR A19 at bit 5, L the lock, left clear) and $6001
// [.cCC .pPP] (PRG A18-A17, CHR A18-A17; p and c clear keep 256 KiB blocks).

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

function cpu_dump(d, prg_size, key)
{
    need(power_of_two(prg_size, 0x20000, 0x100000), "T4A54A boards hold 128 KiB to 1 MiB of PRG");
    local block_size = prg_size < 0x40000 ? prg_size : 0x40000;
    for (local block = 0; block < prg_size / block_size; ++block) {
        cpu_write(d, 0x6000, (block >> 1) << 4, 0x6001, (block & 1) << 1);
        prg_block(d, block_size / 0x2000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(power_of_two(chr_size, 0x2000, 0x100000), "T4A54A boards hold 8 KiB to 1 MiB of CHR");
    local block_size = chr_size < 0x40000 ? chr_size : 0x40000;
    for (local block = 0; block < chr_size / block_size; ++block) {
        cpu_write(d, 0x6000, (block >> 1) << 5, 0x6001, (block & 1) << 5);
        chr_block(d, block_size / 0x400);
    }
}
