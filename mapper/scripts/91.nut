// Mapper 91, J.Y. Company JY830623C and EJ-006-1: $7000/$7001 pick the 8 KiB
// PRG banks at $8000/$A000, $C000-$FFFF show the last 16 KiB; $6000-$6003
// pick the 2 KiB CHR banks at $0000-$1800. Both submappers decode these four
// and two addresses, so one script reads both. No PRG-RAM.
// Submapper 0's multicarts (YY840238C) add an outer bank register at
// $8000-$9FFF that takes its bits from the address: A2-A1 the 128 KiB PRG
// bank (PRG A18-A17, the fixed bank's too), A0 the 512 KiB CHR bank (CHR
// A19). The PRG bank values keep their high bits as well, so boards without
// that register read alike; $8000-$8007 is where any decoding of it lies.

function outer(prg128k, chr512k)
{
    return 0x8000 | prg128k << 1 | chr512k;
}

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "Mapper 91 boards hold 16 to 512 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, outer(bank >> 4, 0), 0, 0x7000, bank, 0x7001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x100000 && chr_size % 0x2000 == 0,
         "Mapper 91 boards hold 8 KiB to 1 MiB of CHR");
    for (local bank = 0; bank < chr_size / 0x800; bank += 4) {
        if (bank % 0x100 == 0)
            cpu_write(d, outer(0, bank >> 8), 0);
        local inner = bank & 0xFF;
        ppu_wd(d, 0x0000, 0x2000, 0x6000, inner, 0x6001, inner + 1, 0x6002, inner + 2, 0x6003, inner + 3);
    }
}
