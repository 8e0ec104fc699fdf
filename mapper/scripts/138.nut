// Mapper 138, Sachen 8259B: $4100 [.... .RRR] selects a register of the
// chip and $4101 [.... .DDD] loads it. R5 is the 32 KiB PRG bank; R0-R3 pick
// the 2 KiB CHR windows at $0000/$0800/$1000/$1800 and R4 adds three upper
// bits; R7 bit 0 (simple mode: R0 for every window) is cleared with the first
// CHR read.
// The B board passes PPU A10-A0 to the ROM: a window shows a whole 2 KiB bank.
// Each 8 KiB of CHR is read in one exchange with all five registers set.

const CHR_SHIFT = 0;

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x8000 && prg_size <= 0x40000 && prg_size % 0x8000 == 0,
         "Sachen 8259 boards hold 32 to 256 KiB of PRG");
    for (local bank = 0; bank < prg_size / 0x8000; ++bank) {
        cpu_write(d, 0x4100, 5, 0x4101, bank);
        cpu_read(d, 0x8000, 0x8000);
    }
}

// Window i of 8 KiB part n shows chip bank (n << (2 - CHR_SHIFT)) + (i >> CHR_SHIFT).
function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x20000 && chr_size % 0x2000 == 0,
         "Sachen 8259B boards hold 8 to 128 KiB of CHR");
    for (local part = 0; part < chr_size / 0x2000; ++part) {
        local first = part << (2 - CHR_SHIFT);
        local args = [this, d, 0x0000, 0x2000, 0x4100, 4, 0x4101, first >> 3];
        if (part == 0)
            args.extend([0x4100, 7, 0x4101, 0]);
        for (local window = 0; window < 4; ++window)
            args.extend([0x4100, window, 0x4101, (first + (window >> CHR_SHIFT)) & 7]);
        ppu_wd.acall(args);
    }
}
