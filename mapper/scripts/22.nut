// Mapper 22, Konami VRC2a. Each register group has four registers, which the
// board selects with A1, A0: r1 = $x002, r2 = $x001, r3 = $x003. $8000 /
// $A000: 8 KiB PRG at $8000 / $A000; $C000-$FFFF show the last two banks.
// $B000-$E000: 1 KiB CHR banks, two per group: r0 / r2 the low nibble, r1 / r3
// the high bits. The chip drops the CHR bank number's low bit.

R1 <- 0x002;
R2 <- 0x001;
R3 <- 0x003;

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x20000 && prg_size % 0x4000 == 0,
         "these boards hold 16 to 128 KiB of PRG");
    local banks = prg_size / 0x2000;
    for (local bank = 0; bank < banks; bank += 2) {
        cpu_write(d, 0x9000 | R2, 0, 0x8000, bank, 0xA000, bank + 1);
        cpu_read(d, 0x8000, 0x4000);
    }
}

// The registers of the 1 KiB CHR bank at slot * $400.
function chr_registers(slot)
{
    local group = 0xB000 + (slot >> 1) * 0x1000;
    return slot & 1 ? [group | R2, group | R3] : [group, group | R1];
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x20000 && chr_size % 0x2000 == 0,
         "these boards hold 8 to 128 KiB of CHR");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8) {
        local args = [this, d, 0x0000, 0x2000];
        for (local slot = 0; slot < 8; ++slot) {
            local value = (bank + slot) * 2;
            local registers = chr_registers(slot);
            args.extend([registers[0], value & 0x0F, registers[1], value >> 4]);
        }
        ppu_wd.acall(args);
    }
}

function ram_dump(d, ram_size, unused)
{
    need(false, "VRC2a boards have no save RAM");
}
