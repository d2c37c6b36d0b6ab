#!/usr/bin/env python3
"""Saves through the real program, under a private X server, that keep what
the file system attaches to the file: a collection with a second hard link,
an ACL entry for another user and an extended attribute; a collection on a
FAT image mounted through FUSE; and a collection in a shared folder that the
user may not write, saved by the user nobody. Each run starts with the
collection named in the settings file, deletes its first record, saves under
the same name and ends. A case the machine cannot set up is skipped with a
line saying why.

usage: save_test.py PROGRAM [--keep]
"""

import os
import pwd
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zbfiles as zb  # noqa: E402
from xsession import (DEFAULT_TIMEOUT, E2EFailure, ProgramFolders, arguments, check, new_sandbox,  # noqa: E402
                      play_in_session, poll_until)

MAIN = r"^Zettlbox v1\.3  -  \["
ABOUT_OK = (234, 292)
RECORDS = [
    ("Hafen wird erweitert", "Wirtschaft", "Redaktion", "Küstenblatt", "Hafen", ""),
    ("Neue Fähre zur Insel", "Verkehr", "Lokalteil", "Küstenblatt", "Fähre", "Seite 2"),
]
NOBODY = 65534


class Sandbox(ProgramFolders):
    """The folders of one program run, all in its home, owned by the user who runs it."""

    def __init__(self, root, name, uid=None):
        home = os.path.join(root, name + "-home")
        super().__init__(home, home=home)
        self.uid = uid
        self.own(self.home, self.work, self.config, self.runtime)

    def own(self, *paths):
        if self.uid is not None:
            for path in paths:
                os.chown(path, self.uid, self.uid)

    def settings_for(self, collection):
        self.write_settings(zb.settings_file(1, 1, zb.search_settings(), zb.sort_settings(), zb.print_settings(),
                                             zb.table_settings(), collection))
        self.own(os.path.dirname(self.settings_path()), self.settings_path())


def delete_first_and_save(x, program, sandbox, collection, as_user=None):
    """One run of the program: the collection loads at start, its first
    record goes, the save keeps the name, the program ends."""
    argv = [program]
    if as_user is not None:
        argv = ["setpriv", f"--reuid={as_user}", f"--regid={as_user}", "--clear-groups", "--"] + argv
    log = os.path.join(sandbox.home, "program.log")
    proc = x.start(argv, sandbox.home, log, **sandbox.env())
    try:
        x.click_away(r"^Wichtige Informationen$", ABOUT_OK)
        main = x.wait_window(MAIN)
        x.wait_title(main, r"\[" + re.escape(collection) + r"\]$")
        x.key(main, "alt+x")
        x.answer(r"^\.\.aktuellen Datensatz löschen\.\.$", "j")
        x.key(main, "alt+p")
        x.answer(r"^\.\.Datenbestand speichern\.\.$", "j")
        poll_until(lambda: saved_records(collection) == [RECORDS[1]], f"{collection} to hold the one record left")
        x.key(main, "alt+e")
        dialog = x.wait_window(r"^Programm beenden$")
        x.key(dialog, "alt+b")
        poll_until(lambda: proc.poll() is not None, "the program to end", DEFAULT_TIMEOUT, x.describe)
    except E2EFailure:
        print(f"--- program log\n{open(log, errors='replace').read()}", file=sys.stderr)
        raise
    if proc.returncode != 0:
        raise E2EFailure(f"the program ended with exit code {proc.returncode}")


def saved_records(path):
    """The records of the collection file at path, as texts."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    if not data.startswith(b"Zettlbox_01.30_ZT\x1a") or len(data) < 19:
        return None
    at = 19 + (417 if data[18] else 0) + 7
    count = int.from_bytes(data[at:at + 2], "little")
    records, at = [], at + 2
    for _ in range(count):
        fields, block = [], data[at:at + 386]
        offset = 0
        for cap in zb.FIELD_CAPACITIES:
            slot = block[offset:offset + cap + 1]
            fields.append(slot.split(b"\0")[0].decode("cp1252"))
            offset += cap + 1
        records.append(tuple(fields))
        at += 386
    return records


def output(*argv):
    result = subprocess.run(argv, capture_output=True)
    return result.stdout if result.returncode == 0 else None


def write_collection(path):
    with open(path, "wb") as f:
        f.write(zb.collection_file(1, RECORDS))


# ---- the cases ----

def links_acl_and_attributes(x, program, root):
    work = os.path.join(root, "work")
    os.makedirs(work)
    target = os.path.join(work, "geteilt.zbz")
    second = os.path.join(work, "zweitname.zbz")
    write_collection(target)
    os.chmod(target, 0o640)
    os.link(target, second)
    shared = shutil.which("setfacl") and output("setfacl", "-m", f"u:{NOBODY}:rw", target) is not None
    try:
        os.setxattr(target, "user.herkunft", b"Archiv")
        marked = True
    except OSError as error:
        marked = False
        print(f"skip the extended attribute: {error.strerror}")
    if not shared:
        print("skip the ACL: setfacl is missing or the file system has none")
    acl = output("getfacl", "-cpn", target) if shared else None
    sandbox = Sandbox(root, "links")
    sandbox.settings_for(target)
    delete_first_and_save(x, program, sandbox, target)
    check(os.stat(target).st_ino == os.stat(second).st_ino, "the second hard link is no longer the same file")
    check(saved_records(second) == [RECORDS[1]], "the second hard link does not show the saved records")
    if shared:
        check(output("getfacl", "-cpn", target) == acl, f"the ACL changed: {output('getfacl', '-cpn', target)!r}")
    if marked:
        check(os.getxattr(target, "user.herkunft") == b"Archiv", "the extended attribute is gone")
    check(oct(os.stat(target).st_mode & 0o777) == oct(0o660 if shared else 0o640), "the mode changed")
    print("ok  hard link" + (", ACL" if shared else "") + (", extended attribute" if marked else "") + " kept")


def fat_through_fuse(x, program, root):
    if not (shutil.which("fusefat") and shutil.which("mkfs.vfat") and os.access("/dev/fuse", os.R_OK | os.W_OK)):
        print("skip FAT through FUSE: fusefat, mkfs.vfat or /dev/fuse is missing")
        return
    image, stick = os.path.join(root, "stick.img"), os.path.join(root, "stick")
    os.makedirs(stick)
    with open(image, "wb") as f:
        f.truncate(4 << 20)
    if (output("mkfs.vfat", image) is None or
            subprocess.run(["fusefat", "-o", "rw+", image, stick], capture_output=True).returncode != 0):
        print("skip FAT through FUSE: the image could not be mounted here")
        return
    try:
        target = os.path.join(stick, "ZEITUNG.ZBZ")
        write_collection(target)
        sandbox = Sandbox(root, "fat")
        sandbox.settings_for(target)
        delete_first_and_save(x, program, sandbox, target)
        check(sorted(os.listdir(stick)) == ["ZEITUNG.ZBZ"], f"left on the stick: {sorted(os.listdir(stick))}")
        print("ok  saved on FAT through FUSE")
    finally:
        subprocess.run(["fusermount", "-u", stick], capture_output=True)


def folder_the_user_cannot_write(x, program, root):
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("skip the shared folder: running the program as another user needs root and setpriv")
        return
    os.chmod(root, 0o755)
    folder = os.path.join(root, "geteilt")
    os.makedirs(folder, mode=0o755)
    target = os.path.join(folder, "sammlung.zbz")
    write_collection(target)
    os.chown(target, NOBODY, NOBODY)
    sandbox = Sandbox(root, "nobody", uid=NOBODY)
    sandbox.settings_for(target)
    delete_first_and_save(x, program, sandbox, target, as_user=NOBODY)
    check(os.listdir(folder) == ["sammlung.zbz"], f"left in the folder: {os.listdir(folder)}")
    check(os.stat(target).st_uid == NOBODY, "the file changed its owner")
    print(f"ok  saved by {pwd.getpwuid(NOBODY).pw_name} in a folder it may not write")


def main():
    args = arguments("program")
    root = new_sandbox("zbsave.")

    def play(x):
        for case in (links_acl_and_attributes, fat_through_fuse, folder_the_user_cannot_write):
            case(x, args.program, root)

    return play_in_session(root, play, args.keep, logs=("*-home/program.log",))


if __name__ == "__main__":
    sys.exit(main())
