// Mapper 240, C&E's GNROM-like boards: a latch in $4020-$5FFF [PPPP CCCC]
// picks the 32 KiB PRG bank and the 8 KiB CHR bank. The two boards decode it
// differently (address & $E800 = $4800, address & $E100 = $4100); $4900 is
// both. 8 KiB of PRG-RAM at $6000.
const LATCH = 0x4900;

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x8000 && prg_size <= 0x80000 && prg_size % 0x8000 == 0,
         "Mapper 240 boards hold 32 to 512 KiB of PRG");
    for (local bank = 0; bank < prg_size / 0x8000; ++bank) {
        cpu_write(d, LATCH, bank << 4);
        cpu_read(d, 0x8000, 0x8000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x20000 && chr_size % 0x2000 == 0,
         "Mapper 240 boards hold 8 to 128 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x2000; ++bank)
        ppu_wd(d, 0x0000, 0x2000, LATCH, bank);
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size == 0x2000, "Mapper 240 boards hold 8 KiB of PRG-RAM");
    ram_read_write(d, 0x6000, ram_size);
}
