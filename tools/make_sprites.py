#!/usr/bin/env python3
"""Writes the game's placeholder sprites into data/sprites/ (see tools/sprites/)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sprites.__main__ import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
