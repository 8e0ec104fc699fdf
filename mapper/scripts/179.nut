// Mapper 179, which the hardware pages name a duplicate of mapper 176, is
// read as that page says: this is mapper 176's script. FK23C and FK23CA
// multicarts: an MMC3 with outer registers at $5FF0-$5FF3 (every solder
// pad's address line high). $5FF0 = 4 (NROM-256) shows the 32 KiB from the
// base $5FF1 (PRG A20-A14), whichever chip it is; $5FF0 = 0 puts the MMC3's
// CHR banks in the 256 KiB block that $5FF2 (CHR A20-A13) selects, with bit 5
// clear for CHR ROM on boards that also have RAM.

function power_of_two(size, low, high)
{
    return size >= low && size <= high && (size & (size - 1)) == 0;
}

function cpu_dump(d, prg_size, key)
{
    need(power_of_two(prg_size, 0x8000, 0x200000), "FK23C boards hold 32 KiB to 2 MiB of PRG");
    cpu_write(d, 0x5FF0, 0x04);
    for (local bank = 0; bank < prg_size / 0x8000; ++bank) {
        cpu_write(d, 0x5FF1, bank << 1);
        cpu_read(d, 0x8000, 0x8000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(power_of_two(chr_size, 0x2000, 0x100000), "FK23C boards hold 8 KiB to 1 MiB of CHR");
    cpu_write(d, 0x5FF0, 0x00);
    local block_size = chr_size < 0x40000 ? chr_size : 0x40000;
    for (local block = 0; block < chr_size / block_size; ++block) {
        cpu_write(d, 0x5FF2, block << 5);
        for (local bank = 0; bank < block_size / 0x400; bank += 8)
            ppu_wd(d, 0x0000, 0x2000, 0x8000, 0, 0x8001, bank, 0x8000, 1, 0x8001, bank + 2, 0x8000, 2, 0x8001,
                   bank + 4, 0x8000, 3, 0x8001, bank + 5, 0x8000, 4, 0x8001, bank + 6, 0x8000, 5, 0x8001,
                   bank + 7);
    }
}
