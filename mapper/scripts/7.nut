// Mapper 7, AxROM: a latch at $8000-$FFFF [...M .PPP] selects the 32 KiB PRG
// bank and the one-screen page. Several boards have bus conflicts, so a bank
// number is written where the current 32 KiB hold that very number (or $FF).
// CHR is RAM on real boards; 8 KiB of CHR ROM is read if an image has it.

function need(condition, message)
{
    if (!condition)
        throw message;
}

// Where window (read from start) holds value, else $FF: a write there meets no bus conflict.
function conflict_free(window, start, value)
{
    local at = window.find(value);
    if (at == null)
        at = window.find(0xFF);
    need(at != null, "bank " + value + " cannot be selected: the current bank holds neither " + value +
                     " nor 255, so the bus conflict would select another bank");
    return start + at;
}

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x40000 && prg_size % 0x4000 == 0,
         "AxROM boards hold 16 to 256 KiB of PRG");
    if (prg_size <= 0x8000) {
        cpu_read(d, 0x10000 - prg_size, prg_size);
        return;
    }
    for (local bank = 0; bank < prg_size / 0x8000; ++bank) {
        cpu_write(d, conflict_free(cpu_peek(d, 0x8000, 0x8000), 0x8000, bank), bank);
        cpu_read(d, 0x8000, 0x8000);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size == 0x2000, "AxROM boards hold at most 8 KiB of CHR");
    ppu_read(d, 0x0000, chr_size);
}
