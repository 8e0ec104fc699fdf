// Mapper 164, Yancheng cy2000-3: $5000 (A8-A15 decoded) [CSQM PPPp]; with
// M = 1 ($10) PRG A18-A15 = PPPp pick the 32 KiB bank at $8000, and $5100
// [.... ..PP] adds PRG A20-A19. CHR RAM.
// The games save to a 93C66 serial EEPROM (512 bytes in 8-bit words) behind
// $5200 [.T.S .C.D]: S its chip select, C the clock, D the data it takes;
// $5500 bit 2 is the data it gives, inverted. Bits go MSB first and are taken
// on the rising clock. An instruction is a start bit (1), two opcode bits and
// nine address bits: 10 reads (a 0, then the bytes from the address on while
// CS stays high), 01 writes a byte, 00 11... enables writing and 00 00...
// disables it again. After a write the chip shows busy (0) and then ready
// (1) once CS is raised again. Line changes wait in a batch and go out up to
// eight to a cpu_write; the data line is read only where the chip answers.

function cpu_dump(d, prg_size, key)
{
    need(prg_size >= 0x8000 && prg_size <= 0x200000 && prg_size % 0x8000 == 0,
         "cy2000-3 boards hold 32 KiB to 2 MiB of PRG");
    for (local bank = 0; bank < prg_size / 0x8000; ++bank) {
        if (bank % 16 == 0)
            cpu_write(d, 0x5100, bank / 16, 0x5000, 0x10 | (bank % 16));
        else
            cpu_write(d, 0x5000, 0x10 | (bank % 16));
        cpu_read(d, 0x8000, 0x8000);
    }
}

function ppu_dump(d, chr_size, key)
{
    throw "cy2000-3 boards have CHR RAM only";
}

const CS = 0x10;
const CLK = 0x04;
const EEPROM_SIZE = 0x200;
// A write cycle takes the chip up to 10 ms.
const READY_TRIES = 100;

class Microwire
{
    d = null;
    batch = null;
    last = -1;

    constructor(handle)
    {
        d = handle;
        batch = [];
    }

    function lines(value)
    {
        if (value != last)
            batch.append(value);
        last = value;
    }

    function flush()
    {
        for (local at = 0; at < batch.len(); at += 8) {
            local args = [this, d];
            for (local i = at; i < batch.len() && i < at + 8; ++i)
                args.extend([0x5200, batch[i]]);
            ::cpu_write.acall(args);
        }
        batch.clear();
    }

    function data_out()
    {
        flush();
        return (::cpu_peek(d, 0x5500, 1)[0] & 0x04) == 0;
    }

    function clock(bit)
    {
        lines(CS | bit);
        lines(CS | CLK | bit);
    }

    function send(value, bits)
    {
        for (local bit = bits - 1; bit >= 0; --bit)
            clock((value >> bit) & 1);
    }

    // CS low ends what went before; the start bit and the opcode and
    // address follow.
    function instruction(opcode, address)
    {
        lines(0);
        lines(CS);
        send(0x800 | opcode << 9 | address, 12);
    }

    function deselect()
    {
        lines(0);
        flush();
    }

    // One clock: the bit the chip gives on its rising edge.
    function receive()
    {
        lines(CS);
        lines(CS | CLK);
        return data_out() ? 1 : 0;
    }

    function read_to_save()
    {
        instruction(2, 0);
        ::need(!data_out(), "no serial EEPROM answers on this board");
        local bytes = [];
        for (local i = 0; i < EEPROM_SIZE; ++i) {
            local byte = 0;
            for (local bit = 0; bit < 8; ++bit)
                byte = byte << 1 | receive();
            bytes.append(byte);
            if (bytes.len() == 16) {
                ::ram_put(d, bytes);
                bytes = [];
            }
        }
        deselect();
    }

    function wait_ready()
    {
        lines(0);
        lines(CS);
        for (local tries = 0; tries < READY_TRIES; ++tries)
            if (data_out())
                return;
        throw "the serial EEPROM stays busy after a write";
    }

    function write_from_save()
    {
        instruction(0, 0x180);
        local at = 0;
        while (at < EEPROM_SIZE) {
            foreach (byte in ::ram_get(d, 16)) {
                instruction(1, at++);
                send(byte, 8);
                wait_ready();
            }
        }
        instruction(0, 0x000);
        deselect();
    }
}

// The save memory is the EEPROM's 512 bytes, less than any size offered.
function ram_size(d, ram_size, unused)
{
    return EEPROM_SIZE;
}

function ram_dump(d, ram_size, unused)
{
    local eeprom = Microwire(d);
    eeprom.deselect();
    if ("ram_get" in getroottable()) {
        eeprom.write_from_save();
        return;
    }
    eeprom.read_to_save();
}
