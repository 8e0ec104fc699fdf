// Mapper 214, Super Gun 20-in-1: a latch at $8000-$FFFF keeps the address
// [...G GG..]: GGG the 16 KiB bank shown in both halves and the 8 KiB CHR
// bank. Mirroring is wired. (The hardware page of mapper 214 names only the
// cartridge; mapper 300's page gives this latch as 214's with a mirroring
// bit added in A0.)

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x20000 && prg_size % 0x4000 == 0,
         "Super Gun 20-in-1 boards hold 16 to 128 KiB of PRG");
    for (local bank = 0; bank < prg_size / 0x4000; ++bank) {
        cpu_write(d, 0x8000 | bank << 2, 0);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x10000 && chr_size % 0x2000 == 0,
         "Super Gun 20-in-1 boards hold 8 to 64 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x2000; ++bank)
        ppu_wd(d, 0x0000, 0x2000, 0x8000 | bank << 2, 0);
}
