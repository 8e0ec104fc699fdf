// Mapper 83, Cony/Yoko. $8100 [ED6M M.mm] sets the PRG mode MM (1: the 32
// KiB bank of $8000 bits 3-1 at $8000); $8000 [WWOO PPPP] holds that bank,
// and on submapper 2 the 256 KiB outer PRG and CHR bank (O) and the 8 KiB
// WRAM bank (W). The CHR registers at $8310-$8317 hold 1 KiB banks on
// submappers 0 and 2 and 2 KiB banks at $8310, $8311, $8316 and $8317 on
// submapper 1. The CHR size tells the submapper: 512 KiB is submapper 1,
// 1 MiB submapper 2 (the only one with WRAM: 32 KiB in four banks), less
// submapper 0. Bits that a submapper lacks do nothing there, so the PRG is
// read alike on all three.

function outer_value(bank32k)
{
    return (bank32k & 7) << 1 | (bank32k >> 3) << 4;
}

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x20000 && prg_size <= 0x100000 && prg_size % 0x8000 == 0,
         "Mapper 83 boards hold 128 KiB to 1 MiB of PRG");
    cpu_write(d, 0x8100, 0x08);
    for (local bank = 0; bank < prg_size / 0x8000; ++bank) {
        cpu_write(d, 0x8000, outer_value(bank));
        cpu_read(d, 0x8000, 0x8000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size == 0x20000 || chr_size == 0x40000 || chr_size == 0x80000 || chr_size == 0x100000,
         "Mapper 83 boards hold 128 KiB, 256 KiB, 512 KiB or 1 MiB of CHR");
    if (chr_size == 0x80000) {
        for (local bank = 0; bank < chr_size / 0x800; bank += 4)
            ppu_wd(d, 0x0000, 0x2000, 0x8310, bank, 0x8311, bank + 1, 0x8316, bank + 2, 0x8317, bank + 3);
        return;
    }
    for (local outer = 0; outer < (chr_size + 0x3FFFF) / 0x40000; ++outer) {
        if (chr_size == 0x100000)
            cpu_write(d, 0x8000, outer << 4);
        local inner = chr_size < 0x40000 ? chr_size : 0x40000;
        for (local bank = 0; bank < inner / 0x400; bank += 8)
            ppu_wd(d, 0x0000, 0x2000, 0x8310, bank, 0x8311, bank + 1, 0x8312, bank + 2, 0x8313, bank + 3,
                   0x8314, bank + 4, 0x8315, bank + 5, 0x8316, bank + 6, 0x8317, bank + 7);
    }
}

function select_wram_bank(d, bank)
{
    cpu_write(d, 0x8000, bank << 6);
}

// The banks the board decodes, at most the size asked for: a bank it lacks
// shows bank 0 again.
ram_decoded <- 0;

function ram_size(d, ram_size, unused)
{
    need(ram_size >= 0x2000 && ram_size <= 0x8000 && ram_size % 0x2000 == 0,
         "Mapper 83 boards hold 8 to 32 KiB of WRAM");
    ram_decoded = save_decoded(d, select_wram_bank, 0x2000, ram_size, 0x6000);
    return ram_decoded;
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size >= 0x2000 && ram_size <= 0x8000 && ram_size % 0x2000 == 0,
         "Mapper 83 boards hold 8 to 32 KiB of WRAM");
    if (ram_decoded != 0)
        ram_size = ram_decoded;
    for (local bank = 0; bank < ram_size / 0x2000; ++bank) {
        cpu_write(d, 0x8000, bank << 6);
        ram_read_write(d, 0x6000, 0x2000);
    }
    cpu_write(d, 0x8000, 0);
}
