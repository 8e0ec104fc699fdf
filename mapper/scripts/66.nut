// Mapper 66, GxROM: a latch at $8000-$FFFF [..PP ..CC] selects the 32 KiB
// PRG bank (PP) and the 8 KiB CHR bank (CC). Bus conflicts: a value is written
// where the PRG showing now holds that very value (or $FF).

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
    need(at != null, "latch value " + value + " cannot be written: the current bank holds neither " + value +
                     " nor 255, so the bus conflict would select another bank");
    return start + at;
}

// Where the bank showing now holds each of values (or $FF): its last KiB
// first, the whole bank when that fails.
function safe_addresses(d, values)
{
    local start = 0xFC00;
    local window = cpu_peek(d, start, 0x400);
    foreach (value in values) {
        if (window.find(value) == null && window.find(0xFF) == null) {
            start = 0x8000;
            window = cpu_peek(d, start, 0x8000);
            break;
        }
    }
    return values.map(@(value) conflict_free(window, start, value));
}

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x8000 && prg_size <= 0x20000 && prg_size % 0x8000 == 0,
         "GxROM boards hold 32 to 128 KiB of PRG");
    for (local bank = 0; bank < prg_size / 0x8000; ++bank) {
        cpu_write(d, safe_addresses(d, [bank << 4])[0], bank << 4);
        cpu_read(d, 0x8000, 0x8000);
    }
}

// PRG bank 0 stays in place while the CHR banks change, so one look at it
// finds the place of every CHR bank number.
function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x8000 && chr_size % 0x2000 == 0,
         "GxROM boards hold 8 to 32 KiB of CHR");
    cpu_write(d, safe_addresses(d, [0])[0], 0);
    local banks = [];
    for (local bank = 0; bank < chr_size / 0x2000; ++bank)
        banks.append(bank);
    foreach (bank, place in safe_addresses(d, banks))
        ppu_wd(d, 0x0000, 0x2000, place, bank);
}
