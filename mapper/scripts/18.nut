// Mapper 18, Jaleco SS88006. Only D3-D0 reach the chip: each bank number is
// written as two nybbles, the low one at the even address and the high one at
// the odd address after it. $8000/1, $8002/3, $9000/1: the 8 KiB PRG banks at
// $8000, $A000, $C000 ($E000 shows the last bank). $A000/1 ... $D002/3: the
// eight 1 KiB CHR banks. $9002 [.... ..WR]: RAM enable and write enable.

// The two writes of a bank number to the register pair at address.
function nybbles(address, value)
{
    return [address, value & 0x0F, address + 1, (value >> 4) & 0x0F];
}

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "SS88006 boards hold 16 to 512 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 3) {
        local args = [this, d];
        args.extend(nybbles(0x8000, bank));
        args.extend(nybbles(0x8002, bank + 1));
        args.extend(nybbles(0x9000, bank + 2));
        cpu_write.acall(args);
        read_switched(d, bank, banks, 3);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x40000 && chr_size % 0x2000 == 0,
         "SS88006 boards hold 8 to 256 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8) {
        local args = [this, d, 0x0000, 0x2000];
        for (local slot = 0; slot < 8; ++slot)
            args.extend(nybbles(0xA000 + (slot >> 1) * 0x1000 + (slot & 1) * 2, bank + slot));
        ppu_wd.acall(args);
    }
}

function ram_dump(d, ram_size, unused)
{
    need(ram_size == 0x2000, "SS88006 boards hold 8 KiB of save RAM");
    cpu_write(d, 0x9002, 0x03);
    ram_read_write(d, 0x6000, ram_size);
    cpu_write(d, 0x9002, 0x00);
}
