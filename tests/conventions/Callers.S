// The two calling conventions of the host, for the tests of the exports. See Callers.h.

        .set TARGET, 0
        .set COUNT, 4
        .set ARGS, 8
        .set KEEP, 44
        .set RESULT, 56
        .set MOVED, 60
        .set SAVED, 64

        .bss
        .align 4
call_record:    .long 0         // the ZvCall of the call in progress
caller_frame:   .long 0         // ESP with the caller's registers saved
before_push:    .long 0         // ESP before the first argument was pushed

        .text

// \reg = address of the global offset table, for position-independent code.
.macro got reg
        call 9f
9:      popl \reg
        addl $_GLOBAL_OFFSET_TABLE_+[.-9b], \reg
.endm

// Saves the caller's registers, remembers the record and leaves ESP so that, once
// \words (a register other than ECX) more words are pushed, it is 4 past a 16-byte
// boundary: never the alignment this compiler would give, always one the host may.
.macro begin_call words
        pushl %ebp
        pushl %ebx
        pushl %esi
        pushl %edi
        got %ecx
        movl 20(%esp), %eax
        movl %eax, call_record@GOTOFF(%ecx)
        movl %esp, caller_frame@GOTOFF(%ecx)
        leal 4(,\words,4), %edx
        negl %edx
        addl %esp, %edx
        andl $15, %edx
        subl %edx, %esp
        movl %esp, before_push@GOTOFF(%ecx)
        movl call_record@GOTOFF(%ecx), %eax
.endm

// EBX = the target, ESI, EDI, EBP = the record's `keep`. Expects the record in EAX and
// leaves it there.
.macro load_preserved
        movl TARGET(%eax), %ebx
        movl KEEP(%eax), %esi
        movl KEEP+4(%eax), %edi
        movl KEEP+8(%eax), %ebp
.endm

// Records what the call left and returns to the test whatever the callee did to ESP.
.macro end_call
        got %ecx
        movl call_record@GOTOFF(%ecx), %edx
        movl %eax, RESULT(%edx)
        movl %esp, %eax
        subl before_push@GOTOFF(%ecx), %eax
        movl %eax, MOVED(%edx)
        movl %ebx, SAVED(%edx)
        movl %esi, SAVED+4(%edx)
        movl %edi, SAVED+8(%edx)
        movl %ebp, SAVED+12(%edx)
        movl caller_frame@GOTOFF(%ecx), %esp
        popl %edi
        popl %esi
        popl %ebx
        popl %ebp
        ret
.endm

        .globl zv_call_register
        .type zv_call_register, @function
zv_call_register:
        movl 4(%esp), %eax
        movl COUNT(%eax), %edx          // words pushed: the arguments after the third
        subl $3, %edx
        jae 1f
        xorl %edx, %edx
1:      begin_call %edx
        movl $3, %esi
2:      cmpl COUNT(%eax), %esi          // the 4th first, the last nearest the return address
        jae 3f
        pushl ARGS(%eax,%esi,4)
        incl %esi
        jmp 2b
3:      load_preserved
        movl ARGS+8(%eax), %ecx
        movl ARGS+4(%eax), %edx
        movl ARGS(%eax), %eax
        call *%ebx
        end_call
        .size zv_call_register, .-zv_call_register

        .globl zv_call_stdcall
        .type zv_call_stdcall, @function
zv_call_stdcall:
        movl 4(%esp), %eax
        movl COUNT(%eax), %edx
        begin_call %edx
        movl COUNT(%eax), %esi
1:      testl %esi, %esi                // the last first
        jz 2f
        pushl ARGS-4(%eax,%esi,4)
        decl %esi
        jmp 1b
2:      load_preserved
        movl $0xEAEAEAEA, %eax          // nothing of stdcall travels in a register
        movl $0xEDEDEDED, %edx
        movl $0xECECECEC, %ecx
        call *%ebx
        end_call
        .size zv_call_stdcall, .-zv_call_stdcall

        .section .note.GNU-stack,"",@progbits
