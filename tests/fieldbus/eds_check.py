#!/usr/bin/env python3
"""An independent reader of CANopen EDS files (CiA 306, EDS version 4.0).

Written from the file format, not from the generator: it reads a file as a configuration tool
would and lists everything such a tool would refuse or misread.

    eds_check.py FILE...                      check the files
    eds_check.py --generate PROGRAM DIR [FILE...]
                                              run PROGRAM (the generator's tests) keeping every EDS
                                              they make in DIR, then check those and the FILEs
"""

import configparser
import glob
import os
import re
import subprocess
import sys

ACCESS_TYPES = {"ro", "wo", "rw", "rwr", "rww", "const"}
VAR, ARRAY, RECORD = 0x7, 0x8, 0x9
UNSIGNED8 = 0x0005

# Data type: (low, high, bits) of the integer types; VISIBLE_STRING, OCTET_STRING and
# UNICODE_STRING hold any text.
INTEGER_TYPES = {
    0x0001: (0, 1, 1),
    0x0002: (-(2**7), 2**7 - 1, 8),
    0x0003: (-(2**15), 2**15 - 1, 16),
    0x0004: (-(2**31), 2**31 - 1, 32),
    0x0005: (0, 2**8 - 1, 8),
    0x0006: (0, 2**16 - 1, 16),
    0x0007: (0, 2**32 - 1, 32),
}
STRING_TYPES = {0x0009, 0x000A, 0x000B}

OBJECT_LISTS = {
    # list: ranges its objects must lie in
    "mandatoryobjects": [(0x1000, 0x1000), (0x1001, 0x1001), (0x1018, 0x1018)],
    "optionalobjects": [(0x1000, 0x1FFF), (0x6000, 0xFFFF)],
    "manufacturerobjects": [(0x2000, 0x5FFF)],
}

TIME = re.compile(r"(0[1-9]|1[0-2]):[0-5][0-9](AM|PM)")
DATE = re.compile(r"(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-[0-9]{4}")
OBJECT = re.compile(r"([0-9A-F]{4})", re.I)
SUB_OBJECT = re.compile(r"([0-9A-F]{4})sub([0-9A-F]{1,2})", re.I)


def integer(text):
    """A number as CiA 306 writes it: decimal, 0x hexadecimal or 0 octal; None otherwise."""
    text = text.strip()
    try:
        if re.fullmatch(r"[+-]?0[xX][0-9A-Fa-f]+", text):
            return int(text, 16)
        if re.fullmatch(r"[+-]?0[0-7]+", text):
            return int(text, 8)
        if re.fullmatch(r"[+-]?[0-9]+", text):
            return int(text, 10)
    except ValueError:
        pass
    return None


def value_of(text):
    """A default value or limit; "$NODEID+" stands for a node ID of 0 here."""
    if text.upper().startswith("$NODEID+"):
        text = text[len("$NODEID+"):]
    return integer(text)


class Checker:
    def __init__(self, data, require_crlf=True):
        self.problems = []
        self.sections = {}
        self.read(data, require_crlf)

    def fail(self, text):
        self.problems.append(text)

    # --- reading -------------------------------------------------------------------------

    def read(self, data, require_crlf):
        if data.startswith(b"\xef\xbb\xbf"):
            self.fail("byte-order mark")
        if require_crlf:
            for number, line in enumerate(data.split(b"\n")[:-1], 1):
                if not line.endswith(b"\r") or b"\r" in line[:-1]:
                    self.fail(f"line {number} does not end with CR LF")
                    break
            if not data.endswith(b"\r\n"):
                self.fail("the last line does not end with CR LF")
        text = data.decode("cp1252", errors="replace")
        # Section and key names do not depend on letter case; a name given twice is an error.
        parser = configparser.ConfigParser(strict=True, interpolation=None, delimiters=("=",),
                                           comment_prefixes=(";",), empty_lines_in_values=False)
        seen = set()
        for line in text.splitlines():
            match = re.fullmatch(r"\[(.*)\]", line.strip())
            if match:
                name = match.group(1).lower()
                if name in seen:
                    self.fail(f"section [{match.group(1)}] appears twice")
                seen.add(name)
        try:
            parser.read_string(text)
        except configparser.Error as error:
            self.fail(f"not an INI file: {error.__class__.__name__}: {error}")
            return
        self.sections = {name.lower(): dict(parser.items(name)) for name in parser.sections()}

    def section(self, name):
        return self.sections.get(name.lower())

    # --- checks --------------------------------------------------------------------------

    def check(self):
        if not self.sections:
            return self.problems
        self.check_file_info()
        self.check_device_info()
        listed = self.check_object_lists()
        self.check_objects(listed)
        self.check_pdo_counts()
        self.check_mappings()
        return self.problems

    def check_file_info(self):
        info = self.section("FileInfo")
        if info is None:
            return self.fail("no [FileInfo]")
        if info.get("edsversion") != "4.0":
            self.fail(f"EDSVersion {info.get('edsversion')!r}")
        for key in ("creationtime", "modificationtime"):
            if key in info and not TIME.fullmatch(info[key]):
                self.fail(f"{key} {info[key]!r} is not hh:mm(AM|PM) with hh 01-12")
        for key in ("creationdate", "modificationdate"):
            if key in info and not DATE.fullmatch(info[key]):
                self.fail(f"{key} {info[key]!r} is not mm-dd-yyyy")

    def check_device_info(self):
        info = self.section("DeviceInfo")
        if info is None:
            return self.fail("no [DeviceInfo]")
        for key in ("vendornumber", "productnumber", "revisionnumber"):
            n = integer(info.get(key, ""))
            if n is None or not 0 <= n < 2**32:
                self.fail(f"{key} {info.get(key)!r} is not an Unsigned32")
        for key, value in info.items():
            if key.startswith("baudrate_") and value not in ("0", "1"):
                self.fail(f"{key}={value}")

    def check_object_lists(self):
        listed = {}
        for name, ranges in OBJECT_LISTS.items():
            entries = self.section(name)
            if entries is None:
                self.fail(f"no [{name}]")
                continue
            count = integer(entries.get("supportedobjects", ""))
            keys = {k for k in entries if k != "supportedobjects"}
            if count is None or keys != {str(k) for k in range(1, count + 1)}:
                self.fail(f"[{name}] SupportedObjects={entries.get('supportedobjects')} but entries {sorted(keys)}")
            for key in keys:
                index = integer(entries[key])
                if index is None or not any(low <= index <= high for low, high in ranges):
                    self.fail(f"[{name}] {key}={entries[key]} is outside the list's range")
                    continue
                if index in listed:
                    self.fail(f"object {index:04X} is listed twice")
                listed[index] = name
                if self.section(f"{index:04X}") is None:
                    self.fail(f"object {index:04X} is listed but has no section")
        return listed

    def check_objects(self, listed):
        objects = {}
        subs = {}
        for name in self.sections:
            if OBJECT.fullmatch(name):
                objects[int(name, 16)] = self.sections[name]
            elif SUB_OBJECT.fullmatch(name):
                index, sub = SUB_OBJECT.fullmatch(name).groups()
                subs.setdefault(int(index, 16), {})[int(sub, 16)] = self.sections[name]
        for index, obj in objects.items():
            if index not in listed:
                self.fail(f"object {index:04X} is in no object list")
            kind = integer(obj.get("objecttype", "0x7"))
            if kind == VAR:
                self.check_variable(f"{index:04X}", obj)
                if index in subs:
                    self.fail(f"variable {index:04X} has sub-objects")
            elif kind in (ARRAY, RECORD):
                present = subs.get(index, {})
                number = integer(obj.get("subnumber", ""))
                if number != len(present):
                    self.fail(f"{index:04X} SubNumber={obj.get('subnumber')} but {len(present)} sub-objects")
                if 0 not in present:
                    self.fail(f"{index:04X} has no sub-index 0")
                elif integer(present[0].get("datatype", "")) != UNSIGNED8:
                    self.fail(f"{index:04X}sub0 is not UNSIGNED8")
                for sub, entry in present.items():
                    if sub > 0xFE:
                        self.fail(f"{index:04X}sub{sub:X}: sub-index 0xFF is reserved")
                    self.check_variable(f"{index:04X}sub{sub:X}", entry)
            else:
                self.fail(f"{index:04X} ObjectType={obj.get('objecttype')}")
        for index in subs:
            if index not in objects:
                self.fail(f"sub-objects of {index:04X} without the object")

    def check_variable(self, name, entry):
        kind = integer(entry.get("objecttype", "0x7"))
        if kind != VAR:
            self.fail(f"{name} ObjectType={entry.get('objecttype')}")
        access = entry.get("accesstype", "")
        if access.lower() not in ACCESS_TYPES:
            self.fail(f"{name} AccessType={access!r}")
        if entry.get("pdomapping", "0") not in ("0", "1"):
            self.fail(f"{name} PDOMapping={entry.get('pdomapping')}")
        data_type = integer(entry.get("datatype", ""))
        if data_type in STRING_TYPES:
            return
        if data_type not in INTEGER_TYPES:
            return self.fail(f"{name} DataType={entry.get('datatype')}")
        low, high, _ = INTEGER_TYPES[data_type]
        for key in ("defaultvalue", "lowlimit", "highlimit"):
            if key in entry and entry[key] != "":
                value = value_of(entry[key])
                if value is None or not low <= value <= high:
                    self.fail(f"{name} {key}={entry[key]} is outside its data type")

    def check_pdo_counts(self):
        info = self.section("DeviceInfo") or {}
        for key, first in (("nrofrxpdo", 0x1400), ("nroftxpdo", 0x1800)):
            present = sum(1 for n in range(first, first + 0x200) if self.section(f"{n:04X}") is not None)
            if integer(info.get(key, "")) != present:
                self.fail(f"{key}={info.get(key)} but {present} objects {first:04X}..{first + 0x1FF:04X}")

    def check_mappings(self):
        for first in (0x1600, 0x1A00):
            for index in range(first, first + 0x200):
                count = self.section(f"{index:04X}sub0")
                if count is None:
                    continue
                entries = value_of(count.get("defaultvalue", "0")) or 0
                bits = 0
                for j in range(1, entries + 1):
                    entry = self.section(f"{index:04X}sub{j:X}")
                    value = value_of(entry.get("defaultvalue", "")) if entry else None
                    if value is None:
                        self.fail(f"{index:04X}sub{j:X}: mapping entry missing")
                        continue
                    bits += value & 0xFF
                    self.check_mapped(f"{index:04X}sub{j:X}", value >> 16, (value >> 8) & 0xFF, value & 0xFF)
                if bits > 64:
                    self.fail(f"{index:04X} maps {bits} bits, more than a CAN frame holds")

    def check_mapped(self, name, index, sub, length):
        target = self.section(f"{index:04X}sub{sub:X}") if sub or self.section(f"{index:04X}sub0") else None
        if target is None and sub == 0:
            target = self.section(f"{index:04X}")
        if target is None:
            return self.fail(f"{name} maps {index:04X}sub{sub:X}, which is not there")
        if target.get("pdomapping") != "1":
            self.fail(f"{name} maps {index:04X}sub{sub:X}, which is not mappable")
        data_type = integer(target.get("datatype", ""))
        if data_type in INTEGER_TYPES and INTEGER_TYPES[data_type][2] != length:
            self.fail(f"{name} maps {length} bits of a {INTEGER_TYPES[data_type][2]}-bit object")


def check(data, require_crlf=True):
    """The problems a configuration tool would have with the EDS bytes `data`."""
    return Checker(data, require_crlf).check()


def main(argv):
    if len(argv) >= 3 and argv[0] == "--generate":
        program, folder = argv[1], argv[2]
        os.makedirs(folder, exist_ok=True)
        for old in glob.glob(os.path.join(folder, "*.eds")):
            os.remove(old)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", VELTANOR_EDS_KEEP=folder)
        subprocess.run([program, "--gtest_brief=1"], check=True, env=env, stdout=subprocess.DEVNULL)
        files = sorted(glob.glob(os.path.join(folder, "*.eds")))
        if not files:
            print(f"no EDS file in {folder}")
            return 1
        files += argv[3:]
    else:
        files = argv
    failed = False
    for path in files:
        with open(path, "rb") as f:
            problems = check(f.read())
        for problem in problems:
            print(f"{path}: {problem}")
        failed = failed or bool(problems)
        if not problems:
            print(f"{path}: ok")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
