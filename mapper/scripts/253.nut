// Mapper 253, Waixing: a VRC4 clone wired as VRC4e (registers r1 = $x004,
// r2 = $x008, r3 = $x00C), 8 KiB of PRG-RAM at $6000, and 2 KiB of CHR RAM
// that 1 KiB CHR bank values 4 and 5 (and $104-$105) select in place of the CHR ROM, so the
// ROM's banks 4 and 5 cannot be read: the dump holds $FF there. $8000 / $A000:
// 8 KiB PRG at $8000 / $A000; $C000-$FFFF show the last two banks while bit 1
// of $9008 is clear. $B000-$E000: 1 KiB CHR banks, two per group: r0 / r2 the
// low nibble, r1 / r3 the high bits.

R1 <- 0x004;
R2 <- 0x008;
R3 <- 0x00C;

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x40000 && prg_size % 0x4000 == 0,
         "Mapper 253 boards hold 16 to 256 KiB of PRG");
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
    need(chr_size >= 0x2000 && chr_size <= 0x80000 && chr_size % 0x2000 == 0,
         "Mapper 253 boards hold 8 to 512 KiB of CHR ROM");
    for (local bank = 0; bank < chr_size / 0x400; bank += 8) {
        local args = [this, d, 0x0000, 0x2000];
        for (local slot = 0; slot < 8; ++slot) {
            local value = bank + slot;
            local registers = chr_registers(slot);
            args.extend([registers[0], value & 0x0F, registers[1], value >> 4]);
        }
        ppu_wd.acall(args);
    }
    // The board shows its CHR RAM for these bank values, never the ROM.
    for (local at = 0x1000; at < chr_size; at += 0x40000)
        chr_unreadable(d, at, 0x800);
}

// Bit 0 of $9008 enables the RAM at $6000.
function ram_dump(d, ram_size, unused)
{
    need(ram_size == 0x2000, "Mapper 253 boards hold 8 KiB of save RAM");
    cpu_write(d, 0x9000 | R2, 1);
    ram_read_write(d, 0x6000, ram_size);
    cpu_write(d, 0x9000 | R2, 0);
}
