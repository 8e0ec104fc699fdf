// Mapper 1, MMC1 (SxROM). A write with bit 7 set resets the serial port; five
// writes of bit 0, low bit first, load the register that the fifth write's
// address picks: $8000 control [C PP MM], $A000 CHR0, $C000 CHR1, $E000 PRG
// [R PPPP]. With 8 KiB CHR banks CHR0 also carries the board lines: bit 4 is
// PRG A18 on 512 KiB boards (RAM disable on SNROM), bits 3-2 the RAM page
// (bit 3 alone on 16 KiB boards).

// The five port writes that load value into the register at address.
function serial(address, value)
{
    local pairs = [];
    for (local bit = 0; bit < 5; ++bit)
        pairs.extend([address, (value >> bit) & 1]);
    return pairs;
}

// Port reset, then the control register.
function control(value)
{
    local pairs = [0x8000, 0x80];
    pairs.extend(serial(0x8000, value));
    return pairs;
}

// cpu_write takes eight pairs per command.
function write_pairs(d, pairs)
{
    for (local first = 0; first < pairs.len(); first += 16) {
        local args = [this, d];
        args.extend(pairs.slice(first, first + 16 < pairs.len() ? first + 16 : pairs.len()));
        cpu_write.acall(args);
    }
}

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x4000 && prg_size <= 0x80000 && prg_size % 0x4000 == 0,
         "MMC1 boards hold 16 to 512 KiB of PRG");
    // Mode 0: 32 KiB at $8000 (the bank number's low bit ignored), 8 KiB CHR;
    // the outer bank only matters on 512 KiB boards.
    local window = prg_size < 0x8000 ? prg_size : 0x8000;
    for (local bank = 0; bank < prg_size / 0x4000; bank += 2) {
        local pairs = bank == 0 ? control(0x02) : [];
        if (prg_size > 0x40000 && bank % 16 == 0)
            pairs.extend(serial(0xA000, (bank / 16) << 4));
        pairs.extend(serial(0xE000, bank & 0x0F));
        write_pairs(d, pairs);
        cpu_read(d, 0x8000, window);
    }
}

function ppu_dump(d, chr_size, key)
{
    need(chr_size >= 0x2000 && chr_size <= 0x20000 && chr_size % 0x2000 == 0,
         "MMC1 boards hold 8 to 128 KiB of CHR");
    // 4 KiB CHR banks: CHR0 at $0000, CHR1 at $1000, both loaded with each
    // 8 KiB read; the first read also sets the mode.
    for (local bank = 0; bank < chr_size / 0x1000; bank += 2) {
        local args = [this, d, 0x0000, 0x2000];
        if (bank == 0)
            args.extend(control(0x1E));
        args.extend(serial(0xA000, bank));
        args.extend(serial(0xC000, bank + 1));
        ppu_wd.acall(args);
    }
}

// PRG bit 4 clear enables the RAM.
function enable_ram(d)
{
    local setup = control(0x0E);
    setup.extend(serial(0xE000, 0x00));
    write_pairs(d, setup);
}

function select_ram_page(d, lines)
{
    write_pairs(d, serial(0xA000, lines));
}

// The 32 KiB boards select the page by CHR0 bits 3-2, the 16 KiB ones by bit 3.
function select_wide_page(d, page)
{
    select_ram_page(d, page << 2);
}

function select_narrow_page(d, page)
{
    select_ram_page(d, page << 3);
}

// The save memory the board decodes, at most the size asked for: a second
// page the board does not have would show the first one again.
ram_decoded <- 0;

function ram_size(d, ram_size, unused)
{
    need(ram_size == 0x2000 || ram_size == 0x4000 || ram_size == 0x8000,
         "MMC1 boards hold 8, 16 or 32 KiB of save RAM");
    ram_decoded = 0x2000;
    if (ram_size > 0x2000) {
        enable_ram(d);
        if (ram_size == 0x8000 && save_page_apart(d, select_wide_page, 1, 0x6000) &&
            save_page_apart(d, select_wide_page, 2, 0x6000))
            ram_decoded = 0x8000;
        else if (save_page_apart(d, select_narrow_page, 1, 0x6000))
            ram_decoded = 0x4000;
        select_ram_page(d, 0);
    }
    return ram_decoded;
}

function ram_dump(d, ram_size, unused)
{
    if (ram_decoded != 0)
        ram_size = ram_decoded;
    need(ram_size == 0x2000 || ram_size == 0x4000 || ram_size == 0x8000,
         "MMC1 boards hold 8, 16 or 32 KiB of save RAM");
    enable_ram(d);
    for (local page = 0; page < ram_size / 0x2000; ++page) {
        write_pairs(d, serial(0xA000, ram_size == 0x8000 ? page << 2 : page << 3));
        ram_read_write(d, 0x6000, 0x2000);
    }
}
