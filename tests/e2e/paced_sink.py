"""Writes what the client plays to a file at the pace of real playback.

The ALSA file plugin pipes the default output device into this program; reading
no faster than 44100 stereo 16-bit frames a second gives the stream a clock, so
sounds last as long as they would on a sound card.
Usage: paced_sink.py CAPTURE_FILE
"""

import sys
import time

BYTES_PER_SECOND = 44100 * 4


def main():
    start = time.monotonic()
    total = 0
    with open(sys.argv[1], "wb", buffering=0) as out:
        while True:
            chunk = sys.stdin.buffer.read1(4096)
            if not chunk:
                return 0
            out.write(chunk)
            total += len(chunk)
            ahead = total / BYTES_PER_SECOND - (time.monotonic() - start)
            if ahead > 0:
                time.sleep(ahead)


if __name__ == "__main__":
    sys.exit(main())
