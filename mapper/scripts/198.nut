// Mapper 198: an MMC3 clone board with 640 KiB of PRG on two chips, 512 KiB
// for the 8 KiB banks $00-$3F and 128 KiB for the banks $40-$4F. R6/R7 pick
// the banks at $8000/$A000; the fixed banks at $C000-$FFFF lie on the second
// chip, as banks $4E and $4F. 8 KiB of CHR RAM. 8 KiB of battery WRAM at
// $6000 ($A001 enables and protects it, as on the MMC3) are the save memory;
// the 4 KiB of WRAM at $5000 have no battery and are left alone. The hardware
// page's revisions name different publishers of the one game on this board;
// they agree on the wiring.

function cpu_dump(d, prg_size, key)
{
    need(prg_size == 0xA0000, "this board holds 640 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

function ppu_dump(d, chr_size, key)
{
    throw "this board has CHR RAM only";
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size == 0x2000, "this board holds 8 KiB of save RAM");
    cpu_write(d, 0xA001, 0x80);
    ram_read_write(d, 0x6000, ram_size);
    cpu_write(d, 0xA001, 0xC0);
}
