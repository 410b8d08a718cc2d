#!/usr/bin/python3
"""The link check finds each kind of broken link in a small set of documents
(tests/docs/broken) and passes over what is no link or a good one."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from check_links import broken_links  # noqa: E402

EXPECTED = [
    "README.md:7: docs/missing.md: no such file",
    "README.md:7: docs/good.md#no-such-heading: no heading #no-such-heading in good.md",
    "README.md:8: #nowhere: no heading #nowhere in README.md",
    "README.md:8: docs/shot.png: no such file",
    "README.md:9: docs/shot2.png: no such file",
    "README.md:16: docs/gone.md: no such file",
    "docs/good.md:7: ../README.md#twice: no heading #twice in README.md",
    "docs/orphan.md: not linked from README.md",
]

found = broken_links(pathlib.Path(__file__).parent / "broken")
if found != EXPECTED:
    print("found:", *found, "expected:", *EXPECTED, sep="\n  ")
    sys.exit(1)
