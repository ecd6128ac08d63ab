#!/usr/bin/env python3
"""The EDS checker refuses what CiA 306 forbids: each case spoils one thing of a good file.

    eds_check_test.py TEST_DATA_DIR CORPORA_DIR CORPORA_ABSENT

Where the public sample files are absent, the case that reads them is skipped with the reason
CORPORA_ABSENT, and the script ends with the code 77 that ctest counts as a skip.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import eds_check  # noqa: E402

DATA, CORPORA, CORPORA_ABSENT = sys.argv[1:4]
del sys.argv[1:]
SKIPPED = 77


def read(path):
    with open(path, "rb") as f:
        return f.read()


GOOD = read(os.path.join(DATA, "EDS_pdos_and_objects.eds"))


def spoiled(old, new, count=1):
    assert GOOD.count(old) >= count, old
    return GOOD.replace(old, new, count)


class Refusals(unittest.TestCase):
    def test_the_good_file_passes(self):
        self.assertEqual(eds_check.check(GOOD), [])

    def test_each_fault_is_reported(self):
        cases = [
            (spoiled(b"ProductNumber=0x00", b"ProductNumber=R40"), "productnumber 'R40' is not an Unsigned32"),
            (GOOD + b"[1000]\r\nParameterName=Again\r\n", "section [1000] appears twice"),
            (spoiled(b"[1400sub0]\r\nParameterName=Number of Entries\r\nObjectType=0x07\r\nDataType=0x0005",
                     b"[1400sub0]\r\nParameterName=Number of Entries\r\nObjectType=0x07\r\nDataType=0x0006"),
             "1400sub0 is not UNSIGNED8"),
            (spoiled(b"[1400]\r\nSubNumber=4", b"[1400]\r\nSubNumber=5"), "1400 SubNumber=5 but 4 sub-objects"),
            (spoiled(b"CreationTime=12:30PM", b"CreationTime=00:30PM"),
             "creationtime '00:30PM' is not hh:mm(AM|PM) with hh 01-12"),
            (spoiled(b"CreationDate=12-31-2026", b"CreationDate=2026-12-31"),
             "creationdate '2026-12-31' is not mm-dd-yyyy"),
            (spoiled(b"\r\n", b"\n", 1), "line 1 does not end with CR LF"),
            (spoiled(b"NrOfRXPDO=2", b"NrOfRXPDO=3"), "nrofrxpdo=3 but 2 objects 1400..15FF"),
            (spoiled(b"SupportedObjects=17", b"SupportedObjects=16"),
             "[optionalobjects] SupportedObjects=16 but entries " + str(sorted(str(k) for k in range(1, 18)))),
            (spoiled(b"3=0x2001\r\n", b"3=0x1001\r\n"), "[manufacturerobjects] 3=0x1001 is outside the list's range"),
            (spoiled(b"ParameterName=b1\r\nObjectType=0x07\r\nDataType=0x0005\r\nAccessType=rww\r\n"
                     b"DefaultValue=0x00\r\nPDOMapping=1",
                     b"ParameterName=b1\r\nObjectType=0x07\r\nDataType=0x0005\r\nAccessType=rww\r\n"
                     b"DefaultValue=0x00\r\nPDOMapping=0"),
             "1600sub1 maps 7000sub1, which is not mappable"),
            (spoiled(b"DefaultValue=0x70000208", b"DefaultValue=0x70000308"),
             "1600sub2 maps 7000sub3, which is not there"),
            (spoiled(b"AccessType=rwr", b"AccessType=rx"), "7050sub1 AccessType='rx'"),
            (spoiled(b"DefaultValue=0xFE", b"DefaultValue=0x1FE"), "1400sub2 defaultvalue=0x1FE is outside its data type"),
        ]
        for data, problem in cases:
            with self.subTest(problem):
                self.assertIn(problem, eds_check.check(data))

    def test_an_object_in_no_list_is_reported(self):
        extra = (b"[2100]\r\nParameterName=Stray\r\nObjectType=0x7\r\nDataType=0x0005\r\nAccessType=ro\r\n"
                 b"PDOMapping=0\r\n\r\n")
        self.assertEqual(eds_check.check(GOOD + extra), ["object 2100 is in no object list"])

    @unittest.skipUnless(os.path.isdir(CORPORA), CORPORA_ABSENT)
    def test_an_eds_of_another_tool_has_only_its_own_faults(self):
        problems = eds_check.check(read(os.path.join(CORPORA, "eds-canopen", "DS301_profile.eds")),
                                   require_crlf=False)
        self.assertEqual(problems, ["modificationtime '2:07AM' is not hh:mm(AM|PM) with hh 01-12",
                                    "vendornumber '' is not an Unsigned32",
                                    "productnumber '' is not an Unsigned32"])


if __name__ == "__main__":
    # Each case on a line of its own, so that a skip shows its reason.
    result = unittest.main(verbosity=2, exit=False).result
    sys.exit(1 if not result.wasSuccessful() else SKIPPED if result.skipped else 0)
