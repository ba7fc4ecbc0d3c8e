#!/usr/bin/env python3
"""Writes the small starting corpus of each fuzz target into fuzz/corpus/<target>/.

The seeds are well-formed files and calculator answers of the kinds each
target reads, so that fuzzing starts from the layouts that matter."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
COMMENT = b"Variable saves by BRENTOX" + b" " * 15


def field8(text):
    return text.encode()[:8].ljust(8, b"\0")


def checksum(data):
    return struct.pack("<H", sum(data) & 0xFFFF)


def packet(machine, command, data=None):
    if data is None:
        return bytes([machine, command, 0, 0])
    return bytes([machine, command]) + struct.pack("<H", len(data)) + data + checksum(data)


def data_block(contents):
    body = b"\0\0\0\0" + contents
    return body + checksum(body)


def variable_file(folder, name, type_, contents):
    header = (b"**TI92**" + b"\x01\x00" + field8(folder) + COMMENT + b"\x01\x00" +
              struct.pack("<I", 82) + field8(name) + bytes([type_, 0, 0, 0]) +
              struct.pack("<I", (len(contents) + 88) & 0xFFFF) + b"\xa5\x5a")
    return header + data_block(contents)


def group_file(entries):
    """entries: (name, type, contents or None for a folder)."""
    table = b""
    offset = 66 + 16 * len(entries)
    for name, type_, contents in entries:
        table += struct.pack("<I", offset) + field8(name) + bytes([type_, 0]) + b"\0\0"
        if contents is not None:
            offset += len(contents) + 6
    head = b"**TI92**" + b"\x01\x00" + field8("main") + COMMENT + struct.pack("<H", len(entries))
    blocks = b"".join(data_block(c) for _, _, c in entries if c is not None)
    return head + table + struct.pack("<I", offset) + b"\xa5\x5a" + blocks


def at_file(records):
    out = b"\0" * 58
    for i, (type_, name, contents) in enumerate(records):
        last = i == len(records) - 1
        out += bytes([type_, len(name)]) + name + b"\0" + struct.pack(">H", len(contents)) + contents
        out += b"\0\0\0" + (b"\1" if last else b"\0")
    return out


def backup_file(rom_version, memory):
    total = 82 + len(memory) + 2
    header = (b"**TI92**" + b"\x01\x00" + b"\0" * 8 + b"TI-92 backup".ljust(40, b"\0") + b"\x01\x00" +
              struct.pack("<I", 82) + field8(rom_version) + b"\x1d\x00\x00\x00" +
              struct.pack("<I", total) + b"\xa5\x5a")
    return header + memory + checksum(memory)


def flash_file(name, device, type_, data):
    """One part of a Flash file: its 78-byte header, then the data."""
    header = (b"**TIFL**" + b"\0" * 8 + bytes([len(name)]) + name.encode().ljust(31, b"\0") +
              bytes([device, type_]) + b"\0" * 24 + struct.pack("<I", len(data)))
    return header + data


def var_packet(full_name, type_, size):
    name = full_name.encode()
    return packet(0x89, 0x06, struct.pack("<I", size) + bytes([type_, len(name)]) + name)


def record(data):
    return struct.pack("<H", len(data)) + data


def answers(*chunks):
    return b"".join(bytes([len(c)]) + c for c in chunks)


ACK = packet(0x89, 0x56)
CTS = packet(0x89, 0x09)
EOT = packet(0x89, 0x92)
PROG = bytes(range(1, 20))


def calculator_sends(full_name, type_, contents):
    """What a calculator sends for one variable, one answer per turn."""
    return [var_packet(full_name, type_, len(contents)),
            ACK + packet(0x89, 0x15, b"\0\0\0\0" + contents), EOT]


def grouped_recording(full_name, type_, contents):
    return (record(var_packet(full_name, type_, len(contents))) + record(b"") +
            record(ACK + packet(0x89, 0x15, b"\0\0\0\0" + contents)) + record(EOT))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    for cable in range(3):
        write("variable_file_fuzz", f"prog1-{cable}", variable_file("main", "prog1", 0x12, PROG) + bytes([cable]))
    write("variable_file_fuzz", "text", variable_file("work", "t", 0x0B, b"\0\4\0\2 a\0\xe0"))
    write("variable_file_fuzz", "short-header", variable_file("main", "x", 0, b"")[:40])

    group = group_file([("main", 0x1F, None), ("a", 0x00, b"\1\2"), ("work", 0x1F, None),
                        ("prog1", 0x12, PROG)])
    for cable in range(3):
        write("group_file_fuzz", f"two-folders-{cable}", group + bytes([cable]))
    write("group_file_fuzz", "empty", group_file([]))

    at = at_file([(0x0B, b"t", b"\0\1 a\0\xe0"), (0x12, b"main\\p", PROG)])
    for cable in range(3):
        write("at_file_fuzz", f"two-records-{cable}", at + bytes([cable]))

    recording = grouped_recording("main\\prog1", 0x12, PROG) 
    for cable in range(3):
        write("grouped_playback_fuzz", f"one-{cable}",
              bytes([cable, 0, 0]) + struct.pack("<H", len(recording)) + recording)
    # A TI-92's recording played to a TI-89 (on the parallel port).
    write("grouped_playback_fuzz", "one-to-89",
          bytes([10, 0, 0]) + struct.pack("<H", len(recording)) + recording)
    write("grouped_playback_fuzz", "refused",
          bytes([2, 1, 2]) + struct.pack("<H", len(recording)) + recording + answers(ACK, packet(0x89, 0x36, b"\2")))

    turns = calculator_sends("main\\prog1", 0x12, PROG) + calculator_sends("x", 0x00, b"\1")
    hostile = calculator_sends("../../x", 0x12, b"\1") + calculator_sends("a/b\x01\xff", 0x0B, b"\2")
    for cable in range(3):
        write("receive_individual_fuzz", f"two-{cable}", bytes([cable]) + answers(*turns))
        write("receive_grouped_fuzz", f"two-{cable}", bytes([cable, 1]) + b"g" + answers(*turns))
    write("receive_individual_fuzz", "hostile-names", bytes([2]) + answers(*hostile))
    write("receive_grouped_fuzz", "dotdot-name", bytes([2, 5]) + b"../gx" + answers(*hostile))

    # Readers without a cable: a backup file, and the files Convert reads.
    memory = bytes(range(256)) * 4 + b"\1\2\3"
    write("backup_file_fuzz", "small", backup_file("1.11", memory))
    write("backup_file_fuzz", "cut", backup_file("1.11", memory)[:300])
    write("text_variable_fuzz", "text", variable_file("work", "t", 0x0B, b"\0\4\0\2 a\0\xe0"))
    write("text_variable_fuzz", "lines", variable_file("main", "notes", 0x0B,
                                                       b"\0\x0d\0\1 first\r\0 \xe9t\xe9\0\xe0"))
    write("group_members_fuzz", "two-folders", group)
    write("group_members_fuzz", "empty", group_file([]))
    write("recorded_transfer_fuzz", "one", recording)
    write("recorded_transfer_fuzz", "two", recording + grouped_recording("work\\t", 0x0B, b"\0\1 a\0\xe0"))
    write("recorded_transfer_fuzz", "huge-size",
          record(var_packet("x", 0x00, 0xFFFFFFF0)) + record(b"") +
          record(ACK + packet(0x89, 0x15, b"\0\0\0\0\1\2\3")) + record(EOT))

    # Flash files: an application (one for each cable), one after its
    # licence, an operating system, and one cut short.
    app = flash_file("geomet", 0x98, 0x24, bytes(range(256)) * 3)
    for cable in range(3):
        write("flash_file_fuzz", f"app-{cable}", app + bytes([cable]))
    write("flash_file_fuzz", "licence-then-app", flash_file("license", 0x88, 0x3E, b"L" * 40) + app)
    write("flash_file_fuzz", "os", flash_file("ams", 0x98, 0x23, b"\1\2\3\4"))
    write("flash_file_fuzz", "cut", app[:200])

    # The variable list: a folder and a variable, one entry a DATA.
    def list_entry(name, type_, size):
        return b"\0\0\0\0" + field8(name) + bytes([type_, 0]) + struct.pack("<I", size)
    listing = [ACK + var_packet("", 0x19, 0), ACK + packet(0x89, 0x15, list_entry("main", 0x1F, 0)),
               packet(0x89, 0x78), ACK + packet(0x89, 0x15, list_entry("prog1", 0x12, 300)), EOT]
    for cable in range(3):
        write("variable_list_fuzz", f"two-entries-{cable}", bytes([cable]) + answers(*listing))
    block = bytes(range(1, 40))
    backup_turns = [ACK, var_packet("1.11", 0x1D, len(block)), ACK + packet(0x89, 0x15, b"\0\0\0\0" + block),
                    var_packet("1.11", 0x1D, 3), ACK + packet(0x89, 0x15, b"\0\0\0\0\1\2\3"), EOT]
    for cable in range(3):
        write("receive_backup_fuzz", f"two-blocks-{cable}", bytes([cable, 2]) + b"bk" + answers(*backup_turns))
    write("variable_list_fuzz", "empty", bytes([2]) + answers(ACK + var_packet("", 0x19, 0), EOT))

    for kind in range(6):
        write("text_fuzz", f"lines-{kind}", bytes([kind, 5]) + b"notes" + b"first line\r\nsecond\r\n\x1a")
    write("text_fuzz", "hp48", bytes([1, 2]) + b"hp" + b"%%HP: T(3);\r\n\\<< 1 2 + \\>>\r\n")

    for name, data in {"two-wire-1": b"\0\1", "parallel": b"\0\5", "graph-link-6": b"\1\6",
                       "port-0": b"\0\0", "port-200": b"\1\xc8", "short": b"\1"}.items():
        write("config_fuzz", name, data)

    def entry(kind, attributes, date, time, size, name):
        return bytes([kind, attributes]) + struct.pack("<HHq", date, time, size) + name
    write("entry_line_fuzz", "parent", entry(4, 0x10, (44 << 9) | (3 << 5) | 7, 0x48AF, 0, b".."))
    write("entry_line_fuzz", "file", entry(1, 0x20, (45 << 9) | (12 << 5) | 23, 0x777D, 123456789, b"README.md.txt"))
    write("entry_line_fuzz", "big", entry(3, 0x3F, 0, 0, 12345678901, b"averyverylongname.92p"))

    # Terminal input: function and cursor keys with modifiers, Alt+letter,
    # UTF-8, a mouse report and a bracketed paste.
    for name, data in {"keys": b"\x1bOP\x1b[15~\x1b[1;3R\x1b[13;5~\x1b[A\x1b[1;2D\x1b[3;2~\x1b[2;5~",
                       "alt-and-text": b"\x1bx\x1b\x7f\x1b \xc3\xa9a\r\t\x1b[Z\x03",
                       "mouse-and-paste": b"\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;5m\x1b[<64;1;1M"
                                          b"\x1b[200~pasted\r\nline\x1b[201~"}.items():
        write("input_decoder_fuzz", name, data)


if __name__ == "__main__":
    main()
