// Mapper 178, Waixing FS305, Nanjing NJ0430 and kin. $4800 [.... .SSM]: PRG
// mode SS (0: 32 KiB at $8000, 2: the 16 KiB bank at $8000 and $C000) and
// mirroring M. $4801 PRG A16-A14, $4802 PRG A24-A17 (16 KiB bank = $4802 * 8
// + $4801). $4803 the 8 KiB bank of the battery PRG-RAM at $6000. CHR RAM
// inside the chip.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x200000 && prg_size % 0x4000 == 0,
         "Mapper 178 boards hold 16 KiB to 2 MiB of PRG");
    if (prg_size == 0x4000) {
        cpu_write(d, 0x4800, 4, 0x4802, 0, 0x4801, 0);
        cpu_read(d, 0x8000, 0x4000);
        return;
    }
    for (local bank = 0; bank < prg_size / 0x4000; bank += 2) {
        cpu_write(d, 0x4800, 0, 0x4802, bank >> 3, 0x4801, bank & 7);
        cpu_read(d, 0x8000, 0x8000);
    }
}

function ppu_dump(d, chr_size, key)
{
    throw "Mapper 178 boards have CHR RAM only";
}

function select_wram_bank(d, bank)
{
    cpu_write(d, 0x4803, bank);
}

// The banks the board decodes, at most the size asked for: a bank it lacks
// shows bank 0 again.
ram_decoded <- 0;

function ram_size(d, ram_size, unused)
{
    need(ram_size >= 0x2000 && ram_size <= 0x8000 && ram_size % 0x2000 == 0,
         "Mapper 178 boards hold 8 to 32 KiB of save RAM");
    ram_decoded = save_decoded(d, select_wram_bank, 0x2000, ram_size, 0x6000);
    return ram_decoded;
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size >= 0x2000 && ram_size <= 0x8000 && ram_size % 0x2000 == 0,
         "Mapper 178 boards hold 8 to 32 KiB of save RAM");
    if (ram_decoded != 0)
        ram_size = ram_decoded;
    for (local bank = 0; bank < ram_size / 0x2000; ++bank) {
        cpu_write(d, 0x4803, bank);
        ram_read_write(d, 0x6000, 0x2000);
    }
    cpu_write(d, 0x4803, 0);
}
